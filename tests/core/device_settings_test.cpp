// The device's settings file: lenient reading, kept apart from the save.

#include "core/device_settings.h"

#include <gtest/gtest.h>

#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

TEST(DeviceSettings, ReadsWhatItCanUseAndDefaultsTheRest) {
  struct Case {
    const char* text;
    bool haptics;
    std::vector<std::string> tips;
    std::optional<float> scale;
    std::size_t problems;
  };
  // Each problem costs only its own value: a bad haptics still leaves tipsShown readable. In the
  // five-entry list, "a" and "b" stay and three entries go, yet only two problems are reported, so
  // one kind of dropped entry passes silently. A null renderScale and an unknown member count as
  // no problem at all, while 4 and 0.05 are refused, not clamped.
  const Case cases[] = {
      {R"({"haptics": false, "tipsShown": ["timer"], "renderScale": 0.7})", false, {"timer"}, 0.7f, 0},
      {"{}", true, {}, std::nullopt, 0},
      {"not json at all", true, {}, std::nullopt, 1},
      {"[1, 2]", true, {}, std::nullopt, 1},
      {R"({"haptics": "off", "tipsShown": ["a"]})", true, {"a"}, std::nullopt, 1},
      {R"({"tipsShown": ["a", 3, "", "a", "b"]})", true, {"a", "b"}, std::nullopt, 2},
      {R"({"tipsShown": "a"})", true, {}, std::nullopt, 1},
      {R"({"renderScale": 4})", true, {}, std::nullopt, 1},
      {R"({"renderScale": 0.05})", true, {}, std::nullopt, 1},
      {R"({"renderScale": null, "future": 1})", true, {}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const DeviceSettings s = DeviceSettings::fromText(c.text, &problems);
    EXPECT_EQ(s.haptics, c.haptics) << c.text;
    EXPECT_EQ(s.tipsShown, c.tips) << c.text;
    EXPECT_EQ(s.renderScale, c.scale) << c.text;
    EXPECT_EQ(problems.size(), c.problems) << c.text;
  }
}

TEST(DeviceSettings, SurviveARestartBesideTheSaveWithoutTouchingIt) {
  SaveFolder folder;
  // Deliberately not a full record: the settings code has no reason to read or tidy it, so the
  // same bytes must be there at the end.
  folder.write("QBPlayerSave.json", "{\"Posts\": 3}");
  EXPECT_FALSE(DeviceSettings::read(folder.path()).tipShown("timer")) << "no file gives the defaults";

  DeviceSettings s;
  s.haptics = false;
  EXPECT_TRUE(s.markTipShown("timer"));
  // The return value tells whether the tip was new, so the second call gives false.
  EXPECT_FALSE(s.markTipShown("timer"));
  s.renderScale = 0.55f;
  ASSERT_TRUE(s.write(folder.path()));

  const DeviceSettings back = DeviceSettings::read(folder.path());
  EXPECT_FALSE(back.haptics);
  EXPECT_TRUE(back.tipShown("timer"));
  // Exact equality on purpose: the written text must carry enough digits to give the same float
  // back.
  EXPECT_EQ(back.renderScale, 0.55f);
  EXPECT_EQ(folder.read("QBPlayerSave.json"), "{\"Posts\": 3}");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DeviceSettings.json", "QBPlayerSave.json"}));
}

}  // namespace
}  // namespace tp::test
