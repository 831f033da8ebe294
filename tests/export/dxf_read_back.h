// What ezdxf reads from a DXF file, one fact a line (see dxf/dump_dxf.py). The test target
// defines GRIDWRIGHT_PYTHON_WITH_EZDXF and GRIDWRIGHT_DXF_DUMP_SCRIPT.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace gridwright::testing_support {

inline std::vector<std::string> ReadBackDxf(const std::filesystem::path& file) {
  if (std::string(GRIDWRIGHT_PYTHON_WITH_EZDXF).empty()) {
    ADD_FAILURE() << "no Python with ezdxf was found at configure time";
    return {};
  }
  const std::string command = std::string(GRIDWRIGHT_PYTHON_WITH_EZDXF) + " " + GRIDWRIGHT_DXF_DUMP_SCRIPT + " '" +
                              file.string() + "'";
  std::vector<std::string> lines;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line.push_back(static_cast<char>(c));
      }
    }
    EXPECT_EQ(::pclose(pipe), 0) << command;
  }
  return lines;
}

}  // namespace gridwright::testing_support
