/*
 * Checks where the program keeps its files and how a lock in that directory keeps a second copy
 * from running. Locks are taken both by the test itself and by the real program, started as a
 * child process. The two meet in the same directory because the child inherits the XDG_CONFIG_HOME
 * that Sandbox sets, so the Sandbox has to exist before the child's environment is copied or the
 * child is started.
 */
#include <QProcess>
#include <QTest>

#include "platform/program_directory.h"
#include "platform/single_instance.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void programDirectoryFollowsXdgConfigHome() {
    Sandbox sandbox;
    // Sandbox has already made this directory; with it gone, the checks below show that
    // ProgramDirectory() makes it.
    std::filesystem::remove_all(sandbox.programDirectory());
    QCOMPARE(platform::ProgramDirectory(), sandbox.programDirectory());
    QVERIFY(std::filesystem::is_directory(sandbox.programDirectory()));
    QCOMPARE(platform::ScriptPathIn(sandbox.programDirectory()), sandbox.programDirectory() / "scriptC.scr");

    // Saved by hand, since Sandbox puts back only XDG_CONFIG_HOME and WINEPREFIX.
    const QByteArray home = qgetenv("HOME");
    // A relative XDG_CONFIG_HOME counts as unset, so the path falls back to .config under HOME,
    // the same as after the qunsetenv below.
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    qputenv("HOME", QByteArray::fromStdString(sandbox.root().string()));
    QCOMPARE(platform::ProgramDirectoryPath(), sandbox.root() / ".config" / "gridwright");
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(platform::ProgramDirectoryPath(), sandbox.root() / ".config" / "gridwright");
    qputenv("HOME", home);
  }

  void lockIsHeldUntilItsHolderEnds() {
    Sandbox sandbox;
    {
      platform::SingleInstanceLock first(sandbox.programDirectory());
      QCOMPARE(first.status(), platform::SingleInstanceLock::Status::Acquired);
      // Same process, same directory: the lock must also shut out a second holder within one
      // process.
      platform::SingleInstanceLock second(sandbox.programDirectory());
      QCOMPARE(second.status(), platform::SingleInstanceLock::Status::HeldElsewhere);
    }
    platform::SingleInstanceLock again(sandbox.programDirectory());
    QCOMPARE(again.status(), platform::SingleInstanceLock::Status::Acquired);
    // A missing directory is told apart from a lock that someone holds.
    platform::SingleInstanceLock nowhere(sandbox.root() / "missing");
    QCOMPARE(nowhere.status(), platform::SingleInstanceLock::Status::Unavailable);
  }

  // A lock that cannot be taken keeps the program from starting: it would otherwise run unguarded.
  void lockThatCannotBeMadeFailsClosed() {
    Sandbox sandbox;
    const std::filesystem::path lockPath = sandbox.programDirectory() / "gridwright.lock";
    // A directory under the lock's name cannot be opened for writing as a file, whatever rights
    // the test runs with.
    std::filesystem::create_directory(lockPath);
    platform::SingleInstanceLock folder(sandbox.programDirectory());
    QCOMPARE(folder.status(), platform::SingleInstanceLock::Status::Unavailable);
    QVERIFY(folder.reason().starts_with(lockPath.string() + ": "));

    QProcess refused;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    refused.setProcessEnvironment(environment);
    refused.setProgram(QStringLiteral(GRIDWRIGHT_APP));
    refused.start();
    QVERIFY(refused.waitForStarted());
    // The message box is up (modal): the message is on standard error as well.
    QByteArray err;
    // Each read empties the process's buffer, so the pieces are gathered in err; a name that
    // arrives as "gridwright" and then ".lock" is still found.
    const auto told = [&] { return err.append(refused.readAllStandardError()).contains("gridwright.lock"); };
    QTRY_VERIFY_WITH_TIMEOUT(told(), 20000);
    // Nobody closes the modal box, so the program would not end by itself.
    refused.kill();
    refused.waitForFinished(20000);
    // Frees the name for the link; remove also deletes an empty directory.
    std::filesystem::remove(lockPath);

    // A link at the lock's name is not followed: nothing is created where it points.
    std::filesystem::create_symlink(sandbox.root() / "elsewhere", lockPath);
    platform::SingleInstanceLock link(sandbox.programDirectory());
    QCOMPARE(link.status(), platform::SingleInstanceLock::Status::Unavailable);
    QVERIFY(!std::filesystem::exists(sandbox.root() / "elsewhere"));
  }

  void runningProgramHoldsTheLockAndAKilledOneReleasesIt() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    first.setProcessEnvironment(environment);
    first.setProgram(QStringLiteral(GRIDWRIGHT_APP));
    first.start();
    QVERIFY(first.waitForStarted());
    // waitForStarted() tells only that the process runs, not that it has reached its lock, hence
    // the polling. Each probe is a temporary, so one that gets the lock gives it back at the end
    // of its expression.
    QTRY_VERIFY_WITH_TIMEOUT(platform::SingleInstanceLock(sandbox.programDirectory()).status() ==
                                 platform::SingleInstanceLock::Status::HeldElsewhere,
                             20000);
    // On Unix kill() sends SIGKILL, so no destructor runs in the program and the system itself has
    // to release the lock.
    first.kill();
    QVERIFY(first.waitForFinished(20000));
    QCOMPARE(platform::SingleInstanceLock(sandbox.programDirectory()).status(),
             platform::SingleInstanceLock::Status::Acquired);
    QVERIFY(!std::filesystem::exists(sandbox.settingsFile()));
  }

  void secondInstanceEndsAtOnceAndSilently() {
    Sandbox sandbox;
    // The test plays the first instance, which makes the started program the second.
    platform::SingleInstanceLock running(sandbox.programDirectory());
    QCOMPARE(running.status(), platform::SingleInstanceLock::Status::Acquired);
    QProcess second;
    second.setProgram(QStringLiteral(GRIDWRIGHT_APP));
    second.start();
    QVERIFY(second.waitForFinished(20000));
    // Checked first, because exitCode() means something only after a normal exit.
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    // Unlike a lock that cannot be made, one held elsewhere is not reported on standard error.
    QCOMPARE(second.readAllStandardError(), QByteArray());
    QVERIFY(!std::filesystem::exists(sandbox.settingsFile()));
  }
};

const Registered<SingleInstanceTest> registered("SingleInstanceTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "single_instance_test.moc"
