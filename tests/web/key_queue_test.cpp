// The page's key queue: single keys and pasted texts in the order they came,
// each key with the time it arrived, line ends as one Enter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/key_queue.h"

namespace tarvo {
namespace {

std::string drain(KeyQueue& q, std::vector<double>* times = nullptr) {
  std::string out;
  while (auto k = q.take()) {
    if (const CellPress* p = k->press()) {
      out.append("[").append(std::to_string(p->row)).append(",").append(std::to_string(p->col)).append("]");
    } else {
      out += k->key()->extended ? "[x" + std::to_string(k->key()->code) + "]"
                                : std::string(1, static_cast<char>(k->key()->code));
    }
    if (times) times->push_back(k->arrived.value_or(-1));
  }
  return out;
}

TEST(KeyQueue, KeysAndTextsInTheOrderTheyCame) {
  KeyQueue q;
  q.push(keys::up, 1.0);
  q.push_text("12", 2.0);
  q.push(keys::escape, 3.0);
  q.push_text("", 4.0);
  q.push_text("a", 5.0);
  std::vector<double> times;
  EXPECT_EQ(drain(q, &times),
            "[x72]12\x1b"
            "a");
  EXPECT_EQ(times, (std::vector<double>{1.0, 2.0, 2.0, 3.0, 5.0}));
  EXPECT_TRUE(q.empty());
  EXPECT_FALSE(q.take());
}

TEST(KeyQueue, PressesKeepTheirPlaceAmongKeysAndTexts) {
  KeyQueue q;
  q.push_text("1", 1.0);
  q.push_press(CellPress{9, 37}, 2.0);
  q.push(keys::enter, 3.0);
  q.push_press(CellPress{6, 3}, 4.0);
  q.push_text("2\r", 5.0);
  std::vector<double> times;
  EXPECT_EQ(drain(q, &times), "1[9,37]\r[6,3]2\r");
  EXPECT_EQ(times, (std::vector<double>{1.0, 2.0, 3.0, 4.0, 5.0, 5.0}));
}

TEST(KeyQueue, LineEndsTabsAndCharactersOfAText) {
  struct Case {
    const char* text;
    std::string keys;
  };
  for (const Case& c :
       std::initializer_list<Case>{{"9.81\r\n", "9.81\r"},
                                   {"1\n2\r3\r\n\r\n", "1\r2\r3\r\r"},
                                   {"a\tb", "a\tb"},
                                   {"25\xc2\xb0", "25\xf8"},      // the degree sign is code 248
                                   {"x\xe2\x82\xacy", "x[x0]y"},  // a character with no code: the unknown key
                                   {"1\xff"
                                    "2",
                                    "12"},  // bytes that are no character are left out
                                   {"\xff\xfe", ""}}) {
    KeyQueue q;
    q.push_text(c.text, 0);
    EXPECT_EQ(drain(q), c.keys) << c.text;
  }
}

// Whether a Ctrl+C is among the keys not yet taken, asked for first after
// any number of keys taken and then after every key: the answer the keys
// that are left give, each key looked at once however often it is asked.
TEST(KeyQueue, ACtrlCIsFoundAmongTheKeysLeftWheneverItIsAsked) {
  const auto fill = [](KeyQueue& q) {
    q.push(keys::ordinary('a'), 1.0);
    // The heart is code 3, which the program takes as Ctrl+C.
    q.push_text(
        "12\xe2\x99\xa5"
        "3\r\n",
        2.0);
    q.push_press(CellPress{3, 4}, 3.0);
    q.push_text("\x03xy", 4.0);  // a control character in a text is the unknown key
    q.push(keys::ctrl_c, 5.0);
    q.push_text("zz", 6.0);
  };
  KeyQueue all;
  fill(all);
  std::vector<bool> breaks;  // a Ctrl+C from each key on
  for (auto k = all.take(); k; k = all.take())
    breaks.push_back(k->key() != nullptr && *k->key() == keys::ctrl_c);
  ASSERT_EQ(breaks.size(), 13u);
  for (std::size_t i = breaks.size() - 1; i-- > 0;) breaks[i] = breaks[i] || breaks[i + 1];
  breaks.push_back(false);
  for (std::size_t first = 0; first < breaks.size(); ++first) {
    KeyQueue q;
    fill(q);
    for (std::size_t i = 0; i < first; ++i) ASSERT_TRUE(q.take());
    for (std::size_t i = first; i < breaks.size(); ++i) {
      EXPECT_EQ(q.break_waiting(), breaks[i]) << "asked first after " << first << " keys, then after " << i;
      if (i + 1 < breaks.size()) {
        ASSERT_TRUE(q.take());
      }
    }
    EXPECT_FALSE(q.take());
    q.push_text("\xe2\x99\xa5", 7.0);
    EXPECT_TRUE(q.break_waiting()) << "a text that came later";
  }
}

}  // namespace
}  // namespace tarvo
