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

}  // namespace
}  // namespace tarvo
