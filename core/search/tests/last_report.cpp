#include "last_report.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/report_store.h"

namespace {
ReportStore Latest;
std::uint64_t ReportLimit;
} // namespace

std::optional<FinalColouring> LastReport(std::uint64_t limit) {
    Latest.Reset(VertexCount);
    ReportLimit = limit;
    OnColouringReport = [](const ColouringReport& report) {
        Latest.Apply(report);
        if (Latest.Reports > ReportLimit) {
            RequestStop();
        }
    };
    SetUpRun();
    ColourVertex(1);
    OnColouringReport = nullptr;
    if (StopRequested()) {
        return std::nullopt;
    }
    return FinalColouring{Latest.ColourCount, Latest.Colours};
}
