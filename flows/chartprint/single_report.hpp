// The single-chart report file of the chart print module: the report screen, the file, the viewer.
#pragma once

#include "flows/charts/chart_vars.hpp"

namespace lum {

void singleChartReport(Program& p, ChartVars& v);

// The report's file name in the report folder: the start date (or the module's entry date when the
// start date was left to its default), "SC " and the person's name.
std::string singleReportFileName(const ChartVars& v);

// Bytes a single-chart report for the person and start date in `v` can take on the report
// folder's disk: the free space and the space of the report it replaces; -1 when not known.
long long singleReportRoom(Runtime& rt, const ChartVars& v);

// The largest number of months a report is written for (a century of rows).
inline constexpr int kMostReportMonths = 1200;
// Whether the months question's answer is taken: at most kMostReportMonths months, and a report
// of `rows` rows (none when below 1) for a name of `nameLength` characters fits in `freeBytes`
// (-1: not known).
bool reportRowsTaken(float rows, size_t nameLength, long long freeBytes);
// reportRowsTaken for the report that `v` asks for (DTP rows) and the room it has on the disk.
bool singleReportRowsFit(Runtime& rt, const ChartVars& v);

// An upper bound of the size in bytes of a report of `rows` rows for a name of `nameLength`
// characters: its heading and closing lines, every row, and the holiday and birthday lines.
double singleReportBytes(float rows, size_t nameLength);

}  // namespace lum
