// check_numbers: holds the fast number code equal to the plain one, on every
// core. number_text (and its buffer forms) on every non-zero single of both
// signs against the reference recipe; then the typed-amount reader on
// seeded random texts of every form the amount prompt reads against the full
// reader and the 56-bit path; then the four operations on a stratified set
// of 1,065,369,600 pairs of singles, the host's rounding and the operators
// against the rounding kernel. Prints what it checked and the first
// differences; the exit status is 1 when anything differs.
//
//   check_numbers                      every single, 50 million texts, every pair
//   check_numbers --texts 200000000 --seed 7 --threads 8
//   check_numbers --stride 4099        every 4099th single only
//   check_numbers --texts 0            no texts
//   check_numbers --stride 0 --texts 0 --pair-stride 251   every 251st pair only
//
// Takes about a minute and a half on 15 cores (release build).

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/exit_status.h"
#include "tools/number_check.h"

namespace {

using tarvo::check::Mismatch;

struct Options {
  std::uint64_t stride = 1;  // 0: no singles
  std::uint64_t texts = 50000000;
  std::uint64_t pair_stride = 1;  // 0: no pairs
  std::uint64_t seed = 20261222;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
};

bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return false;
    const char* text = argv[++i];
    char* end = nullptr;
    errno = 0;
    const std::uint64_t value = std::strtoull(text, &end, 10);
    if (*text < '0' || *text > '9' || *end != '\0' || errno == ERANGE) return false;  // not a whole number
    if (flag == "--stride")
      options.stride = value;
    else if (flag == "--pair-stride")
      options.pair_stride = value;
    else if (flag == "--texts")
      options.texts = value;
    else if (flag == "--seed")
      options.seed = value;
    else if (flag == "--threads" && value > 0)
      options.threads = static_cast<unsigned>(value);
    else
      return false;
  }
  return true;
}

// The first differences of all threads, and how many there were.
class Findings {
 public:
  void add(const std::vector<Mismatch>& found) {
    const std::lock_guard<std::mutex> lock(mutex_);
    count_ += found.size();
    for (const Mismatch& m : found) {
      if (kept_.size() < 20) kept_.push_back(m);
    }
  }
  std::size_t count() const { return count_; }
  void print() const {
    for (const Mismatch& m : kept_) std::printf("  %s\n", m.what.c_str());
  }

 private:
  std::mutex mutex_;
  std::size_t count_ = 0;
  std::vector<Mismatch> kept_;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs work(thread) on every thread and waits for them all.
template <class Work>
void on_every_thread(unsigned threads, Work work) {
  std::vector<std::thread> running;
  for (unsigned t = 0; t < threads; ++t) running.emplace_back(work, t);
  for (std::thread& thread : running) thread.join();
}

void check_singles(const Options& options, Findings& findings) {
  if (options.stride == 0) return;
  const auto start = std::chrono::steady_clock::now();
  std::atomic<std::uint64_t> checked{0};
  // Blocks of 2^24 patterns (one sign and power of two at a time, or
  // thereabouts), handed out in turn.
  constexpr std::uint64_t kBlock = std::uint64_t{1} << 24;
  std::atomic<std::uint64_t> next_block{0};
  on_every_thread(options.threads, [&](unsigned) {
    std::vector<Mismatch> found;
    for (;;) {
      const std::uint64_t block = next_block++;
      const std::uint64_t first = block * kBlock;
      if (first >= tarvo::check::kPatternCount) break;
      // The first pattern of the block on the stride through all patterns.
      const std::uint64_t from = (first + options.stride - 1) / options.stride * options.stride;
      checked += tarvo::check::check_number_texts(from, first + kBlock, options.stride, found);
    }
    findings.add(found);
  });
  std::vector<Mismatch> edges;
  for (tarvo::Single v : tarvo::check::edge_singles()) tarvo::check::check_number_text(v, edges);
  findings.add(edges);
  std::printf("number_text: %llu singles (every %llu%s), both signs, against the recipe: %s, %.1f s\n",
              static_cast<unsigned long long>(checked.load()),
              static_cast<unsigned long long>(options.stride), options.stride == 1 ? ", all of them" : "th",
              findings.count() == 0 ? "all equal" : "DIFFERENT", seconds_since(start));
}

void check_texts(const Options& options, Findings& findings) {
  if (options.texts == 0) return;
  const auto start = std::chrono::steady_clock::now();
  const std::size_t before = findings.count();
  std::atomic<std::uint64_t> common{0};
  std::atomic<std::uint64_t> host_double{0};
  std::atomic<std::uint64_t> near_midpoint{0};
  on_every_thread(options.threads, [&](unsigned thread) {
    const std::uint64_t share =
        options.texts / options.threads + (thread < options.texts % options.threads ? 1 : 0);
    std::mt19937_64 random(options.seed * 1000003 + thread);
    std::vector<Mismatch> found;
    for (std::uint64_t i = 0; i < share && found.size() < 10; ++i) {
      tarvo::check::check_reading(tarvo::check::random_amount_text(random), found);
    }
    common += tarvo::check::reading_counts().common_shape;
    host_double += tarvo::check::reading_counts().host_double;
    near_midpoint += tarvo::check::reading_counts().near_midpoint;
    findings.add(found);
  });
  std::printf(
      "parse_number: %llu random texts (seed %llu), %llu of the common shape, %llu scaled in host double, "
      "%llu "
      "next to a midpoint left to the 56-bit path; against the full reader and the 56-bit path: %s, %.1f s\n",
      static_cast<unsigned long long>(options.texts), static_cast<unsigned long long>(options.seed),
      static_cast<unsigned long long>(common.load()), static_cast<unsigned long long>(host_double.load()),
      static_cast<unsigned long long>(near_midpoint.load()),
      findings.count() == before ? "all equal" : "DIFFERENT", seconds_since(start));
}

void check_operations(const Options& options, Findings& findings) {
  if (options.pair_stride == 0) return;
  const auto start = std::chrono::steady_clock::now();
  const std::size_t before = findings.count();
  std::atomic<std::uint64_t> checked{0};
  tarvo::check::OperationCounts counts;
  std::mutex counts_mutex;
  // Blocks of 2^18 pair numbers (16 pairs of powers), handed out in turn.
  constexpr std::uint64_t kBlock = std::uint64_t{1} << 18;
  std::atomic<std::uint64_t> next_block{0};
  on_every_thread(options.threads, [&](unsigned) {
    std::vector<Mismatch> found;
    tarvo::check::OperationCounts own;
    for (;;) {
      const std::uint64_t first = next_block++ * kBlock;
      if (first >= tarvo::check::kOperandPairCount) break;
      const std::uint64_t last = std::min(first + kBlock, tarvo::check::kOperandPairCount);
      const std::uint64_t from =
          (first + options.pair_stride - 1) / options.pair_stride * options.pair_stride;
      checked += tarvo::check::check_operations(from, last, options.pair_stride, own, found);
    }
    findings.add(found);
    const std::lock_guard<std::mutex> lock(counts_mutex);
    counts += own;
  });
  char which[64];
  if (options.pair_stride == 1) {
    std::snprintf(which, sizeof which, "all of them");
  } else {
    std::snprintf(which, sizeof which, "stride %llu through %llu",
                  static_cast<unsigned long long>(options.pair_stride),
                  static_cast<unsigned long long>(tarvo::check::kOperandPairCount));
  }
  std::printf(
      "operations: %llu stratified pairs of singles (%s), %llu sums, differences, products and quotients: "
      "%llu rounded by the host (%llu of them ties), %llu below the normal range, %llu overflows, %llu "
      "divisions by zero, %llu operator calls; against the kernel: %s, %.1f s\n",
      static_cast<unsigned long long>(checked.load()), which,
      static_cast<unsigned long long>(counts.operations), static_cast<unsigned long long>(counts.in_hardware),
      static_cast<unsigned long long>(counts.hardware_ties),
      static_cast<unsigned long long>(counts.below_normal), static_cast<unsigned long long>(counts.overflow),
      static_cast<unsigned long long>(counts.division_by_zero),
      static_cast<unsigned long long>(counts.operators_called),
      findings.count() == before ? "all equal" : "DIFFERENT", seconds_since(start));
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, options)) {
    std::fprintf(
        stderr, "usage: check_numbers [--stride N] [--texts N] [--pair-stride N] [--seed N] [--threads N]\n");
    return tarvo::exit_usage;
  }
  std::printf("check_numbers on %u threads\n", options.threads);
  Findings findings;
  check_singles(options, findings);
  check_texts(options, findings);
  check_operations(options, findings);
  if (findings.count() == 0) return tarvo::exit_normal;
  std::printf("%zu differences; the first:\n", findings.count());
  findings.print();
  return tarvo::exit_failure;
}
