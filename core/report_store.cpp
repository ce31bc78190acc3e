#include "report_store.h"

#include <algorithm>

void ReportStore::Reset(int N) {
    ColourCount = 0;
    Colours.assign(N + 1, 0);
    Reports = 0;
}

void ReportStore::Apply(const ColouringReport& report) {
    ColourCount = report.ColourCount;
    std::copy(report.Colours + report.FirstChanged, report.Colours + Colours.size(),
              Colours.begin() + report.FirstChanged);
    ++Reports;
}
