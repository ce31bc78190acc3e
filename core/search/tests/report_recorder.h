#pragma once

#include "core/search/colouring_search.h"
#include "core/search/report_store.h"

#include <vector>

// Collects every report of a search as a whole colouring, rebuilt from the changed part alone,
// so that a wrong FirstChanged shows up as a wrong colouring.
struct RecordedReport {
    int ColourCount;
    bool SearchingAtReport;
    std::vector<int> Colours; // [1..N]

    bool operator==(const RecordedReport&) const = default;
};

class ReportRecorder {
public:
    // Installs itself as the report hook for its lifetime.
    explicit ReportRecorder(int n);
    ~ReportRecorder();

    const std::vector<RecordedReport>& Reports() const { return reports_; }

private:
    static void Record(const ColouringReport& report);

    ReportStore store_;
    std::vector<RecordedReport> reports_;
};
