// The program's icon: a small ruled sheet.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace gridwright::ui {

QPixmap ProgramIconPixmap(int size);
QIcon ProgramIcon();

}  // namespace gridwright::ui
