// How fast numbers become text: format_real against the C library's snprintf
// and a bare std::to_chars with the same number of digits, and whole
// list-directed records written into memory.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/fixed_iterations.h"
#include "bench/value_mix.h"
#include "services/value_writer.h"

namespace arrasto::bench {
namespace {

constexpr std::size_t kMixMask = kMixSize - 1;

const std::vector<double>& doubles() {
  static const std::vector<double> values = value_mix();
  return values;
}

const std::vector<float>& floats() {
  static const std::vector<float> values = value_mix_float();
  return values;
}

// Each iteration formats one value of the mix, so the time per iteration is
// the time per value.

void BM_FormatReal8(benchmark::State& state) {
  const std::vector<double>& values = doubles();
  std::array<char, 32> out{};
  std::size_t i = 0;
  for (auto _ : state) {
    format_real(values[i], kReal8Field, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    i = (i + 1) & kMixMask;
  }
}
BENCHMARK(BM_FormatReal8)->Apply(iterations_from_environment);

void BM_Snprintf8(benchmark::State& state) {
  const std::vector<double>& values = doubles();
  std::array<char, 32> out{};
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(out.data(), out.size(), "%.14E", values[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    i = (i + 1) & kMixMask;
  }
}
BENCHMARK(BM_Snprintf8)->Apply(iterations_from_environment);

void BM_ToChars8(benchmark::State& state) {
  const std::vector<double>& values = doubles();
  std::array<char, 32> out{};
  std::size_t i = 0;
  for (auto _ : state) {
    auto result = std::to_chars(out.data(), out.data() + out.size(), values[i],
                                std::chars_format::scientific, 14);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::ClobberMemory();
    i = (i + 1) & kMixMask;
  }
}
BENCHMARK(BM_ToChars8)->Apply(iterations_from_environment);

void BM_FormatReal4(benchmark::State& state) {
  const std::vector<float>& values = floats();
  std::array<char, 32> out{};
  std::size_t i = 0;
  for (auto _ : state) {
    format_real(static_cast<double>(values[i]), kReal4Field, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    i = (i + 1) & kMixMask;
  }
}
BENCHMARK(BM_FormatReal4)->Apply(iterations_from_environment);

void BM_Snprintf4(benchmark::State& state) {
  const std::vector<float>& values = floats();
  std::array<char, 32> out{};
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(out.data(), out.size(), "%.6E", static_cast<double>(values[i]));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    i = (i + 1) & kMixMask;
  }
}
BENCHMARK(BM_Snprintf4)->Apply(iterations_from_environment);

void BM_ToChars4(benchmark::State& state) {
  const std::vector<float>& values = floats();
  std::array<char, 32> out{};
  std::size_t i = 0;
  for (auto _ : state) {
    auto result = std::to_chars(out.data(), out.data() + out.size(), values[i],
                                std::chars_format::scientific, 6);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::ClobberMemory();
    i = (i + 1) & kMixMask;
  }
}
BENCHMARK(BM_ToChars4)->Apply(iterations_from_environment);

// Keeps the records in one reused buffer, as a file unit keeps its record
// buffer, so that the benchmark measures the writer and not the allocator.
class MemorySink : public RecordSink {
 public:
  MemorySink() { bytes_.reserve(kCapacity); }
  void write_record(std::string_view record) override {
    if (bytes_.size() + record.size() + 2 > kCapacity) bytes_.clear();
    bytes_.append(record);
    bytes_.append("\r\n");
    ++records_;
  }
  std::size_t records() const { return records_; }

 private:
  static constexpr std::size_t kCapacity = 1 << 16;
  std::string bytes_;
  std::size_t records_ = 0;
};

// One curve-file record per iteration: Mach number, speed and total drag
// coefficient, three 8-byte reals in one list-directed write.
void BM_WriteCurveRecord(benchmark::State& state) {
  const std::vector<double>& values = doubles();
  MemorySink sink;
  std::size_t i = 0;
  for (auto _ : state) {
    const double mach = values[i] < 0 ? -values[i] : values[i];
    const std::array<ValueItem, 3> items{ValueItem::Real8(mach),
                                         ValueItem::Real8(mach * 1224),
                                         ValueItem::Real8(values[(i + 1) & kMixMask])};
    write_values(sink, items);
    i = (i + 2) & kMixMask;
  }
  state.counters["records"] = benchmark::Counter(static_cast<double>(sink.records()));
}
BENCHMARK(BM_WriteCurveRecord)->Apply(iterations_from_environment);

// The console write of one sweep step: four 8-byte reals, two records.
void BM_WriteConsoleStep(benchmark::State& state) {
  const std::vector<double>& values = doubles();
  MemorySink sink;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::array<ValueItem, 4> items{
        ValueItem::Real8(values[i]), ValueItem::Real8(values[(i + 1) & kMixMask]),
        ValueItem::Real8(values[(i + 2) & kMixMask]),
        ValueItem::Real8(values[(i + 3) & kMixMask])};
    write_values(sink, items);
    i = (i + 4) & kMixMask;
  }
  state.counters["records"] = benchmark::Counter(static_cast<double>(sink.records()));
}
BENCHMARK(BM_WriteConsoleStep)->Apply(iterations_from_environment);

}  // namespace
}  // namespace arrasto::bench

BENCHMARK_MAIN();
