// Speed of the numbers library next to the host's own number conversions on
// the same inputs: number_text against snprintf("%.7G") and
// std::to_chars(float), parse_number against strtof, the four operations,
// and one conversion row of a category screen (one division and 16
// products). Each benchmark runs in repetitions, interleaved at random; the
// medians and their ratios are printed at the end (below 1 means the library
// is faster), the goals with them.
//
// Run: cmake --build BUILD --target bench_numbers && taskset -c 2 BUILD/bench_numbers

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "console/number_text.h"
#include "console/parse_number.h"
#include "console/single.h"

namespace {

using tarvo::Single;

constexpr std::size_t kCount = 1024;

// Amounts as a converter shows them: seven significant digits, magnitudes
// from 1E-9 to 1E12, a few of them negative.
const std::vector<Single>& values() {
  static const std::vector<Single> list = [] {
    std::mt19937_64 random(12345);
    std::vector<Single> v;
    for (std::size_t i = 0; i < kCount; ++i) {
      const double magnitude = std::pow(10.0, -9.0 + 21.0 * static_cast<double>(random() % 100000) / 1e5);
      const Single s = Single::from_double(i % 7 == 0 ? -magnitude : magnitude);
      v.push_back(s);
    }
    return v;
  }();
  return list;
}

// The texts of those amounts as a user would type them.
const std::vector<std::string>& texts() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> t;
    for (Single v : values()) t.push_back(tarvo::number_text(v).substr(1));
    return t;
  }();
  return list;
}

void BM_number_text(benchmark::State& state) {
  for (auto _ : state) {
    for (Single v : values()) {
      std::string text = tarvo::number_text(v);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_number_text);

void BM_snprintf_7G(benchmark::State& state) {
  char buffer[32];
  for (auto _ : state) {
    for (Single v : values()) {
      const int n = std::snprintf(buffer, sizeof buffer, "%.7G", v.to_double());
      std::string text(buffer, static_cast<std::size_t>(n));
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_snprintf_7G);

void BM_to_chars_float(benchmark::State& state) {
  char buffer[32];
  std::vector<float> floats;
  for (Single v : values()) floats.push_back(static_cast<float>(v.to_double()));
  for (auto _ : state) {
    for (float f : floats) {
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
      std::string text(buffer, result.ptr);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_to_chars_float);

void BM_parse_number(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : texts()) benchmark::DoNotOptimize(tarvo::parse_number(t));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_parse_number);

void BM_strtof(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : texts()) benchmark::DoNotOptimize(std::strtof(t.c_str(), nullptr));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_strtof);

// The four operations on neighbouring amounts: a sum, a difference, a
// product and a quotient a pair, timed per operation.
void BM_operations(benchmark::State& state) {
  const std::vector<Single>& v = values();
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < kCount; ++i) {
      const Single a = v[i], b = v[i + 1];
      benchmark::DoNotOptimize(a + b);
      benchmark::DoNotOptimize(a - b);
      benchmark::DoNotOptimize(a * b);
      benchmark::DoNotOptimize(a / b);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (kCount - 1) * 4));
}
BENCHMARK(BM_operations);

// One conversion: the amount divided by the chosen unit's factor, then that
// reference amount times each of 16 factors.
void BM_conversion_row(benchmark::State& state) {
  const char* const factor_texts[16] = {"62.42845", "1000",     "3.78544",   "9.24864", "1685.568", "1",
                                        "0.57804",  "2204.62",  "0.0361275", "8.34545", "133.5272", "2.20462",
                                        "1",        "998.8552", "16.3873",   "28.3171"};
  Single factors[16];
  for (int i = 0; i < 16; ++i) factors[i] = tarvo::parse_stored_number(factor_texts[i]);
  Single results[16];
  std::size_t next = 0;
  for (auto _ : state) {
    const Single amount = values()[next++ % kCount];
    const Single base = amount / factors[next % 16];
    for (int i = 0; i < 16; ++i) results[i] = factors[i] * base;
    benchmark::DoNotOptimize(results);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_conversion_row);

// The console reporter: shows the aggregates of the repetitions, keeps the
// time per item of every repetition, and prints the medians and their
// ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      // Of repeated benchmarks only the aggregates are shown.
      if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
      if (run.run_type == Run::RT_Aggregate) continue;
      if (run.error_occurred || run.iterations == 0) continue;
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0) {
        nanoseconds_[run.run_name.function_name].push_back(1e9 / items->second.value);
      }
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  // The median time per item of a benchmark, or 0 when it did not run.
  double median(const std::string& name) const {
    const auto found = nanoseconds_.find(name);
    if (found == nanoseconds_.end() || found->second.empty()) return 0;
    std::vector<double> times = found->second;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
  }

  std::size_t repetitions(const std::string& name) const {
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? 0 : found->second.size();
  }

  void print_ratios() const {
    std::printf("\nTime per item, median of %zu repetitions (ratio = ours / host; below 1 is faster):\n",
                repetitions("BM_number_text"));
    auto ratio = [&](const char* ours, const char* host, double goal) {
      const double a = median(ours), b = median(host);
      if (a == 0 || b == 0) return;
      std::printf("%-18s %8.1f ns   %-18s %8.1f ns   ratio %.2f", ours, a, host, b, a / b);
      if (goal > 0) std::printf("   (goal: %.2f or less: %s)", goal, a / b <= goal ? "met" : "NOT met");
      std::printf("\n");
    };
    ratio("BM_number_text", "BM_snprintf_7G", 0);
    ratio("BM_number_text", "BM_to_chars_float", 0.45);
    ratio("BM_parse_number", "BM_strtof", 0.35);
    const double operation = median("BM_operations");
    if (operation > 0) {
      std::printf("%-18s %8.2f ns   (a sum, difference, product or quotient)\n", "BM_operations", operation);
    }
    const double row = median("BM_conversion_row");
    if (row > 0) std::printf("%-18s %8.1f ns   (one division and 16 products)\n", "BM_conversion_row", row);
  }

 private:
  std::map<std::string, std::vector<double>> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  // Repetitions in random order, so that a slow spell of the machine falls
  // on every benchmark alike; the medians are compared. Flags given on the
  // command line come later and win.
  std::vector<char*> args(argv, argv + argc);
  static char repetitions[] = "--benchmark_repetitions=25";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  static char min_time[] = "--benchmark_min_time=0.1";
  args.insert(args.begin() + 1, {repetitions, interleaving, min_time});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
