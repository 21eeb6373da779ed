// How long the importer takes on the worst designs a file up to the size
// limit can hold: millions of empty or nested elements, many rail buttons, a
// huge rocket name. Each must be read or refused in bounded time; the XML is
// handed over as it is, without a container, so the time is the parse's.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "openrocket/design_import.h"

namespace arrasto::bench {
namespace {

// Every design's XML is about this size, near the inflation limit.
constexpr std::size_t kDesignBytes = std::size_t{60} << 20;

const std::string kHead =
    "<?xml version='1.0' encoding='utf-8'?><openrocket version='1.10'><rocket><name>R</name>"
    "<subcomponents><stage><name>S</name><subcomponents><nosecone><name>N</name><length>0.1"
    "</length><shape>ogive</shape><aftradius>0.02</aftradius></nosecone>";
const std::string kTubeOpen =
    "<bodytube><name>T</name><length>0.3</length><radius>0.02</radius><subcomponents>";
const std::string kTubeClose = "</subcomponents></bodytube>";
const std::string kTail = "</subcomponents></stage></subcomponents></rocket></openrocket>";

std::string repeated(const std::string& part, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + part.size());
  while (text.size() < bytes) text += part;
  return text;
}

std::string in_stage(const std::string& parts) {
  return kHead + kTubeOpen + kTubeClose + parts + kTail;
}
std::string in_tube(const std::string& parts) {
  return kHead + kTubeOpen + parts + kTubeClose + kTail;
}

void import_each_iteration(benchmark::State& state, const std::string& xml) {
  for (auto _ : state) {
    bool refused = false;
    try {
      benchmark::DoNotOptimize(import_design(xml));
    } catch (const DesignRefused&) {
      refused = true;
    }
    benchmark::DoNotOptimize(refused);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}

void BM_EmptyElementsInAStage(benchmark::State& state) {
  static const std::string xml = in_stage(repeated("<a/>", kDesignBytes));
  import_each_iteration(state, xml);
}

void BM_EmptyElementsInATube(benchmark::State& state) {
  static const std::string xml = in_tube(repeated("<a/>", kDesignBytes));
  import_each_iteration(state, xml);
}

void BM_NestedElements(benchmark::State& state) {
  static const std::string xml =
      in_tube(repeated("<a>", kDesignBytes / 7 * 3) + repeated("</a>", kDesignBytes / 7 * 4));
  import_each_iteration(state, xml);
}

void BM_RailButtons(benchmark::State& state) {
  static const std::string xml = in_tube(repeated(
      "<railbutton><name>B</name><outerdiameter>0.01</outerdiameter><height>0.005</height>"
      "</railbutton>",
      kDesignBytes));
  import_each_iteration(state, xml);
}

void BM_HugeRocketName(benchmark::State& state) {
  std::string xml = in_tube("");
  static const std::string named =
      xml.replace(xml.find("<name>R"), 7, "<name>/" + std::string(kDesignBytes, 'x'));
  import_each_iteration(state, named);
}

// The most unknown elements a design may hold and still be read: the
// slowest design that imports.
void BM_ElementsAtTheBound(benchmark::State& state) {
  static const std::string xml = in_stage(repeated("<a/>", (kMaxDesignElements - 40) * 4));
  import_each_iteration(state, xml);
}

BENCHMARK(BM_EmptyElementsInAStage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyElementsInATube)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RailButtons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeRocketName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementsAtTheBound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arrasto::bench

BENCHMARK_MAIN();
