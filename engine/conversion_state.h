// The records one conversion run works on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/drawing.h"
#include "engine/drawing_look.h"
#include "host/workbook.h"

namespace gridwright::engine {

// Stands in for the spreadsheet application of a run: "starting" it is getting ready to open
// a workbook, Quit drops the workbook model.
struct HostApplication {
  bool displayAlerts = true;
  void Quit() {}
};

struct ConversionState {
  std::uint8_t abortFlag = 0;
  std::unique_ptr<HostApplication> excelApplication;
  std::unique_ptr<host::Workbook> workbook;
  host::Worksheet* worksheet = nullptr;
  std::int32_t lastRow = 1;
  std::int32_t lastTextRow = 1;
  std::int32_t lastColumn = 1;
  std::int32_t lastTextColumn = 1;
  float currentTextHeight = 0;
  std::string currentJustifyCode;
  std::string currentLayer;
  double progressPercent = 0;
  Drawing* scriptFileNumber = nullptr;  // the open script (and any other outputs), from the preamble to the end of the texts
  std::unique_ptr<Drawing> openOutputs;  // owns what scriptFileNumber points to; reset = every file closed
  std::string autocadExePath;
  std::string scriptPath;
};

struct GridGeometry {
  std::vector<float> rowHeights;    // 0 ... lastRow + 1
  std::vector<float> rowBottoms;    // 0 ... lastRow
  std::vector<float> columnWidths;  // 0 ... lastColumn
  std::vector<float> columnRights;  // 0 ... lastColumn
};

struct DrawingSettings {
  std::string textLayer;
  std::string lineLayer;
  std::string alternateLineLayer;
  std::string horizontalTextStyle;
  std::string verticalTextStyle;
  bool mtextOnly = true;
  std::array<std::string, 10> textJustifyCodes;   // index 1 ... 9
  std::array<std::string, 10> mtextAttachCodes;   // index 1 ... 9
  std::array<std::int16_t, 14> borderStyleOnLineLayer{};  // selectors 1 ... 13, -1 = true
  bool superSubscriptEnabled = true;
  float drawingScale = 1.0f;
  DrawingLook look = DrawingLook::Classic;
};

}  // namespace gridwright::engine
