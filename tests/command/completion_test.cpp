// The shells' completion scripts, as each shell drives them: bash calls the
// function with COMP_WORDS and COMP_CWORD set (in a plain bash, and with the
// bash-completion package loaded), fish answers `complete -C`, and zsh reads
// its script cleanly and, with the completion builtins stood in for, offers
// the same words. A shell that is not installed is skipped, except under
// CI, where that fails.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/command/run_child.h"

namespace {

namespace fs = std::filesystem;

// Runs the completion scripts of this folder inside real bash, fish and zsh processes and compares
// what they offer with tables of expected words. A test first makes sure that its shell is there,
// then builds a command or a small script that sources the completion file, starts it through run
// and splits the output with lines_of. bash and zsh get their completion variables set by hand and
// print the candidates one a line, while fish is asked directly. shell_quoted carries the test
// words into those scripts, so that quotes and blanks arrive unchanged.
const fs::path kScripts = TARVO_COMPLETIONS_DIR;

using Ran = tarvo::testing::ChildRun;

// Runs a program found on PATH, with HOME in a folder of its own and no input.
Ran run(const std::vector<std::string>& argv) {
  // Made on the first call and kept for the rest of the process; the process id in the name keeps
  // test programs that run side by side apart. Being static, it can be used in the callback below
  // without a capture.
  static const fs::path home = [] {
    const fs::path dir = fs::temp_directory_path() / ("tarvo-completion-home-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
  }();
  // The callback puts /dev/null on descriptor 0 and points HOME and the XDG folders at the test's
  // own folder, so that a user's shell settings do not alter the offers. The UTF-8 locale matters
  // for names with a degree sign.
  return tarvo::testing::run_child(argv, [] {
    ::dup2(::open("/dev/null", O_RDONLY), 0);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("LANG", "C.UTF-8", 1);
  });
}

// command -v exits with 0 when it finds the name. The name goes into the sh line unquoted, so it
// must be a plain word such as bash.
bool installed(const std::string& program) { return run({"sh", "-c", "command -v " + program}).status == 0; }

// Skips a test whose shell is missing; under CI a missing shell fails.
#define NEED_SHELL(program)                                                                     \
  do {                                                                                          \
    if (!installed(program)) {                                                                  \
      const char* ci = std::getenv("CI");                                                       \
      if (ci != nullptr && std::string(ci) == "true") FAIL() << program << " is not installed"; \
      GTEST_SKIP() << program << " is not installed (.ci/install-deps installs it)";            \
    }                                                                                           \
  } while (false)

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // "a\nb\n" gives a and b with no empty third line, and an empty output gives no lines at all,
  // which is what a case without candidates expects.
  for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
    lines.push_back(text.substr(from, nl - from));
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// A word in single quotes for a shell command line.
std::string shell_quoted(const std::string& word) {
  std::string out = "'";
  // A quote cannot be escaped within single quotes, so it closes them, adds \' and opens them
  // again: it's becomes 'it'\''s'. Both arms are strings because ?: needs one common type.
  for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// ---- bash ----

struct BashCase {
  const char* name;
  std::vector<std::string> words;  // COMP_WORDS, the last one being completed
  std::vector<std::string> replies;
};

// The words are split as bash splits them: "=" is a word break by default, so --category=dr
// arrives as three words, and a word still being typed keeps its opening quote.
const BashCase kBashCases[] = {
    {"Command", {"tarvo", ""}, {"convert"}},
    {"ProgramOptions", {"tarvo", "-"}, {"-h", "--help", "-V", "--version", "--mouse"}},
    {"UnitBeginning", {"tarvo", "convert", "2", "ps"}, {"psi\\ \\(gauge\\)", "psia", "psig", "psi"}},
    {"InsideSingleQuotes", {"tarvo", "convert", "2", "'ft wa"}, {"ft water (60\u00b0F)"}},
    {"InsideDoubleQuotes", {"tarvo", "convert", "2", "\"psi (g"}, {"psi (gauge)"}},
    {"AfterBackslashes", {"tarvo", "convert", "2", "psi\\ \\(g"}, {"psi\\ \\(gauge\\)"}},
    {"AnyLetterCase", {"tarvo", "convert", "1", "fahr"}, {"Fahrenheit"}},
    {"Alias", {"tarvo", "convert", "1", "cels"}, {"celsius"}},
    {"AmountOffersNothing", {"tarvo", "convert", ""}, {}},
    {"NegativeAmountIsNoOption", {"tarvo", "convert", "-4"}, {}},
    {"ConvertOptions", {"tarvo", "convert", "--t"}, {"--terse"}},
    {"CategoryAfterEquals", {"tarvo", "convert", "--category", "=", "dr"}, {"dry"}},
    {"CategoryAfterTheOption", {"tarvo", "convert", "-c", "liq"}, {"liquid"}},
    {"CategoryOfList",
     {"tarvo", "convert", "--list", "vol"},
     {"VOLUME\\ \\(U.\\ S.\\ dry\\)", "VOLUME\\ \\(U.\\ S.\\ liquid\\)"}},
    {"Formats", {"tarvo", "convert", "-f", ""}, {"text", "tsv", "json"}},
    {"TargetsOfTheUnitsCategory",
     {"tarvo", "convert", "-40", "C", ""},
     {"Fahrenheit", "Centigrade", "Rankine", "Kelvin", "F", "\u00b0F", "degF", "C", "\u00b0C", "degC",
      "celsius", "R", "\u00b0R", "degR", "K"}},
    {"DegreeNames", {"tarvo", "convert", "100", "deg"}, {"degF", "degC", "degR"}},
    {"TargetsOfAUnitInCapitals", {"tarvo", "convert", "2", "ATM", "k"}, {"kpascal", "kg\\(f\\)/cm2", "kPa"}},
    {"TargetsOfAPlural", {"tarvo", "convert", "2", "Gallons", "q"}, {"quart", "qt", "quarts"}},
    {"TargetsOfASymbolAsSpelled", {"tarvo", "convert", "2", "K", "Ra"}, {"Rankine"}},
    {"TargetsAfterOneOperand",
     {"tarvo", "convert", "'2 psi (gauge)'", "k"},
     {"kpascal", "kg\\(f\\)/cm2", "kPa"}},
    {"UnitWithinTheCategory", {"tarvo", "convert", "-c", "dry", "1", "qu"}, {"quart", "quarts"}},
    {"UnitWithinGroupedOptions", {"tarvo", "convert", "-tcliquid", "1", "qu"}, {"quart", "quarts"}},
    {"AfterDoubleDash", {"tarvo", "convert", "--", "-40", "C", "Ke"}, {"Kelvin"}},
    {"NoOtherCommand", {"tarvo", "frobnicate", ""}, {}},
};

// The replies of _tarvo for the words, in a bash with or without the
// bash-completion package.
Ran bash_replies(const std::vector<std::string>& words, bool with_bash_completion) {
  // The exit codes tell failures apart: 3 for the bash-completion package, 4 for the script under
  // test and 5 when nothing is registered for tarvo.
  std::string script;
  if (with_bash_completion) script += "source /usr/share/bash-completion/bash_completion || exit 3\n";
  script += "source " + shell_quoted((kScripts / "tarvo").string()) + " || exit 4\n";
  script += "COMP_WORDS=(";
  std::string line;
  for (const std::string& w : words) {
    script += shell_quoted(w) + " ";
    line += (line.empty() ? "" : " ") + w;
  }
  // COMP_CWORD counts from 0, so four words give 3, and there must be at least one word. The lines
  // after it take what complete -p prints, cut it down to the word after -F and call that function
  // as bash would, with the command, the current word and the previous word.
  script += ")\nCOMP_CWORD=" + std::to_string(words.size() - 1) + "\nCOMP_LINE=" + shell_quoted(line) +
            "\nCOMP_POINT=${#COMP_LINE}\n";
  // The function that the script registered for tarvo.
  script +=
      "f=$(complete -p tarvo) || exit 5\nf=${f#*-F }\n${f%% *} tarvo \"${COMP_WORDS[COMP_CWORD]}\" "
      "\"${COMP_WORDS[COMP_CWORD-1]}\"\n";
  // printf without arguments would still print an empty line, so it runs only when there are
  // replies. Without the exit 0, a case with no replies would end with the false test's status, 1.
  script += "(( ${#COMPREPLY[@]} )) && printf '%s\\n' \"${COMPREPLY[@]}\"\nexit 0\n";
  return run({"bash", "--norc", "--noprofile", "-c", script});
}

void PrintTo(const BashCase& c, std::ostream* os) { *os << c.name; }

class BashCompletion : public ::testing::TestWithParam<BashCase> {};

TEST_P(BashCompletion, PlainBash) {
  // The macro returns from the test body when it fails or skips, so it comes before the first run.
  NEED_SHELL("bash");
  const BashCase& c = GetParam();
  const Ran ran = bash_replies(c.words, false);
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(lines_of(ran.out), c.replies);
}

TEST_P(BashCompletion, WithBashCompletionLoaded) {
  NEED_SHELL("bash");
  // The package is a file to source and not a command, so NEED_SHELL cannot look for it; the same
  // CI rule is spelt out here.
  if (!fs::exists("/usr/share/bash-completion/bash_completion")) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "bash-completion is not installed";
    GTEST_SKIP() << "bash-completion is not installed";
  }
  const BashCase& c = GetParam();
  const Ran ran = bash_replies(c.words, true);
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(lines_of(ran.out), c.replies);
}

INSTANTIATE_TEST_SUITE_P(Words, BashCompletion, ::testing::ValuesIn(kBashCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Every unit name and alias is offered after an amount, each once.
TEST(BashCompletionUnits, EveryNameAndAliasOnce) {
  NEED_SHELL("bash");
  const Ran ran = bash_replies({"tarvo", "convert", "1", ""}, false);
  std::vector<std::string> replies = lines_of(ran.out);
  for (const char* want :
       {"ft\\ water\\ \\(60\u00b0F\\)", "mi\\ \\(U.\\ S.\\ stat\\)", "psia", "psi", "degF"}) {
    const bool offered = std::find(replies.begin(), replies.end(), want) != replies.end();
    EXPECT_TRUE(offered) << want;
  }
  // Sorting puts equal replies side by side, as adjacent_find needs. A name that both VOLUME
  // categories have, such as quart, would show up here if it were offered twice.
  std::sort(replies.begin(), replies.end());
  EXPECT_EQ(std::adjacent_find(replies.begin(), replies.end()), replies.end());
  EXPECT_GT(replies.size(), 200u);
}

// ---- fish ----

struct FishCase {
  const char* name;
  const char* line;  // the command line up to the cursor
  // Whole words without backslashes, in the order fish prints them; after "--category=" the option
  // itself is part of the candidate.
  std::vector<std::string> candidates;
};

const FishCase kFishCases[] = {
    {"Command", "tarvo ", {"convert"}},
    {"UnitBeginning", "tarvo convert 2 ps", {"psi", "psi (gauge)", "psia", "psig"}},
    {"TargetOfTheUnitsCategory", "tarvo convert -40 C Ke", {"Kelvin"}},
    {"TargetsOfAUnitInCapitals", "tarvo convert 2 ATM k", {"kg(f)/cm2", "kPa", "kpascal"}},
    {"DegreeNames", "tarvo convert 100 deg", {"degC", "degF", "degR"}},
    {"CategoryAfterEquals", "tarvo convert --category=liq", {"--category=liquid"}},
    {"CategoryOfList", "tarvo convert --list vol", {"VOLUME (U. S. dry)", "VOLUME (U. S. liquid)"}},
    {"UnitWithinTheCategory", "tarvo convert -c dry 1 qu", {"quart", "quarts"}},
    {"AmountOffersNothing", "tarvo convert ", {}},
    {"Formats", "tarvo convert --format ", {"json", "text", "tsv"}},
};

void PrintTo(const FishCase& c, std::ostream* os) { *os << c.name; }

class FishCompletion : public ::testing::TestWithParam<FishCase> {};

TEST_P(FishCompletion, CompleteDashC) {
  NEED_SHELL("fish");
  const FishCase& c = GetParam();
  // "; and" keeps complete from running after a failed source, so the failure stays visible in the
  // exit status.
  const Ran ran = run({"fish", "--no-config", "-c",
                       "source " + shell_quoted((kScripts / "tarvo.fish").string()) + "; and complete -C " +
                           shell_quoted(c.line)});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  std::vector<std::string> candidates;
  // fish may print a tab and a description after the candidate. Without a tab, find gives npos and
  // substr keeps the whole line.
  for (const std::string& l : lines_of(ran.out)) candidates.push_back(l.substr(0, l.find('\t')));
  EXPECT_EQ(candidates, c.candidates);
}

INSTANTIATE_TEST_SUITE_P(Lines, FishCompletion, ::testing::ValuesIn(kFishCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- zsh ----

TEST(ZshCompletion, ScriptReadsCleanly) {
  NEED_SHELL("zsh");
  // -n makes zsh parse the script without running it, so this covers syntax only.
  const Ran ran = run({"zsh", "-n", (kScripts / "_tarvo").string()});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
}

struct ZshCase {
  const char* name;
  std::vector<std::string> words;  // $words, the last one being completed (its PREFIX)
  std::vector<std::string> offered;
};

const ZshCase kZshCases[] = {
    {"Command", {"tarvo", ""}, {"convert"}},
    {"UnitBeginning", {"tarvo", "convert", "2", "ps"}, {"psi (gauge)", "psia", "psig", "psi"}},
    {"TargetsOfTheUnitsCategory", {"tarvo", "convert", "2", "atm", "mm"}, {"mmHg"}},
    {"TargetsOfAUnitInCapitals", {"tarvo", "convert", "2", "ATM", "mm"}, {"mmHg"}},
    {"DegreeNames", {"tarvo", "convert", "100", "deg"}, {"degF", "degC", "degR"}},
    {"CategoryAfterEquals", {"tarvo", "convert", "--category=liq"}, {"liquid"}},
    {"UnitWithinTheCategory", {"tarvo", "convert", "-c", "dry", "1", "qu"}, {"quart", "quarts"}},
    {"Options", {"tarvo", "convert", "--l"}, {"--list"}},
    {"Amount", {"tarvo", "convert", ""}, {"message: amount (a number, or - for standard input)"}},
};

void PrintTo(const ZshCase& c, std::ostream* os) { *os << c.name; }

class ZshCompletion : public ::testing::TestWithParam<ZshCase> {};

// The function run with compadd, _describe, compset and _message stood in
// for: each prints the words offered that begin with PREFIX in any case,
// as zsh's matcher would take them.
TEST_P(ZshCompletion, OffersTheWords) {
  NEED_SHELL("zsh");
  const ZshCase& c = GetParam();
  std::string script = R"(
offer() { local w; for w in "$@"; do [[ ${(L)w} == ${(L)PREFIX}* ]] && print -r -- "$w"; done; }
compadd() {
  local -a list
  while (( $# )); do
    case $1 in
      -M) shift 2 ;;
      -a) list+=("${(@P)2}"); shift 2 ;;
      *) list+=("$1"); shift ;;
    esac
  done
  offer "${list[@]}"
}
_describe() {
  [[ $1 == -t ]] && shift 2
  local -a entries=("${(@P)2}") names
  local e
  for e in "${entries[@]}"; do names+=("${e%%:*}"); done
  offer "${names[@]}"
}
compset() { [[ $1 == -P ]] && PREFIX=${PREFIX#*=}; }
_message() { print -r -- "message: $*"; }
setopt extendedglob
)";
  script += "words=(";
  for (const std::string& w : c.words) script += shell_quoted(w) + " ";
  // CURRENT counts from 1, unlike bash's COMP_CWORD, so it is the number of words itself.
  script +=
      ")\nCURRENT=" + std::to_string(c.words.size()) + "\nPREFIX=" + shell_quoted(c.words.back()) + "\n";
  script += "source " + shell_quoted((kScripts / "_tarvo").string()) + "\n";
  const Ran ran = run({"zsh", "-f", "-c", script});
  // The status is not checked, as offer itself returns 1 when the last word it looks at does not
  // match.
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(lines_of(ran.out), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Words, ZshCompletion, ::testing::ValuesIn(kZshCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
