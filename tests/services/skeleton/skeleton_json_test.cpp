/*
 * Checks how skeleton JSON becomes data: which defaults attachments inherit, how skins include one
 * another, and how faults are worded. Text goes through ParseSkeletonData together with a name
 * that is used only in messages, and the result converts to false when it carries an error. The
 * last test takes the other way in, loading from a path.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/skeleton/SkeletonJson.h"
#include "tests/services/skeleton/DollFixture.h"

namespace {

TEST(SkeletonFile, AttachmentsTakeTheirSlotsBoxTheirNameAsArtAndTheSkinsMaterial) {
  auto data = DollData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->name, "doll");
  EXPECT_FLOAT_EQ(data->height, 2.0f);
  int body = data->FindSlot("body");
  auto red = data->FindSkin("red")->GetAttachment(body, "body");
  ASSERT_TRUE(red);
  // The red skin gives only art and colour, so y and width come from the box of the "body" slot,
  // 0.5 and 0.4.
  EXPECT_FLOAT_EQ(red->y, 0.5f);
  EXPECT_FLOAT_EQ(red->width, 0.4f);
  EXPECT_EQ(red->material, "Body") << "the first material when the skin names none";
  // Blue states its own width, 0.6, which wins over the slot's 0.4.
  EXPECT_FLOAT_EQ(data->FindSkin("blue")->GetAttachment(body, "body")->width, 0.6f);
  auto cap = data->FindSkin("cap")->GetAttachment(data->FindSlot("hat"), "hat");
  // The cap attachment names no material, but its skin does, and that beats the first material in
  // the list.
  EXPECT_EQ(cap->material, "Items");
  EXPECT_EQ(cap->art, "hat/cap");
  // Parents are stored as indices into the bone list; "arm" hangs from "root" at 0.
  EXPECT_EQ(data->bones[1].parent, 0);
  EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 1.0f);
}

TEST(SkeletonFile, IncludedSkinsComeFirstAndOwnAttachmentsOverride) {
  auto result = skeleton::ParseSkeletonData(R"({
    "bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "root"}, {"name": "b", "bone": "root"}],
    "skins": [
      {"name": "base", "attachments": {"a": {"a": {"art": "one"}}, "b": {"b": {"art": "two"}}}},
      {"name": "outfit", "include": ["base"], "attachments": {"b": {"b": {"art": "three"}}}}
    ]})",
                                             "inline");
  ASSERT_TRUE(result) << result.error;
  const skeleton::Skin* outfit = result.data->FindSkin("outfit");
  // "outfit" defines nothing for slot "a", so this can only come from the included "base". For "b"
  // both have an entry, and the skin's own one replaces the included one.
  EXPECT_EQ(outfit->GetAttachment(0, "a")->art, "one");
  EXPECT_EQ(outfit->GetAttachment(1, "b")->art, "three");
}

TEST(SkeletonFile, FaultsNameTheFileTheFieldAndTheProblem) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text is meant to contain one fault, and the expected message gives the path to it, with
  // list positions counted from 0. References must point backwards: a parent bone or an included
  // skin has to be listed earlier. For key times, 0.5 followed by 0.2 fails at the second key, and
  // a key at 2 fails because the duration is 1. The colour "#12345" has five digits where six or
  // eight are needed.
  const Case cases[] = {
      {"{", "doll.json: not valid JSON"},
      {"[]", "doll.json: expected an object"},
      {R"({"bones": []})", "doll.json: bones: expected at least one bone"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0].parent: no bone 'b' listed before this one"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1].name: used twice: a"},
      {R"({"bones": [{"name": "a", "x": "left"}]})", "bones[0].x: expected a finite number"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "slots[0].bone: no bone 'z'"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "box": {"width": 0}}]})",
       "slots[0].box.width: expected more than 0"},
      {R"({"bones": [{"name": "a"}], "skins": [{"name": "k", "include": ["later"]}]})",
       "skins[0].include[0]: expected the name of a skin listed before this one"},
      {R"({"bones": [{"name": "a"}], "skins": [{"name": "k", "attachments": {"nowhere": {}}}]})",
       "skins[0].attachments.nowhere: no slot 'nowhere'"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
          "skins": [{"name": "k", "attachments": {"s": {"x": {"material": "Gold"}}}}]})",
       "skins[0].attachments.s.x.material: no material 'Gold'"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
          "skins": [{"name": "k", "attachments": {"s": {"x": {"color": "#12345"}}}}]})",
       "skins[0].attachments.s.x.color: expected \"#rrggbb\" or \"#rrggbbaa\""},
      {R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "duration": 0}]})",
       "animations[0].duration: expected more than 0"},
      {R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "duration": 1, "bones": {"a": {"rotate": [[0.5, 1], [0.2, 2]]}}}]})",
       "animations[0].bones.a.rotate[1]: times must rise and stay within the animation's duration"},
      {R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "duration": 1, "bones": {"a": {"rotate": [[2, 1]]}}}]})",
       "animations[0].bones.a.rotate[0]: times must rise"},
      {R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "duration": 1, "bones": {"a": {"translate": [[0, 1]]}}}]})",
       "animations[0].bones.a.translate[0]: expected [time, x, y]"},
      {R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "duration": 1, "slots": {"q": {}}}]})",
       "animations[0].slots.q: no slot 'q'"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
          "animations": [{"name": "n", "duration": 1, "slots": {"s": {"attachment": [[0, 3]]}}}]})",
       "animations[0].slots.s.attachment[0]: expected an attachment name or null"},
  };
  for (const Case& c : cases) {
    auto result = skeleton::ParseSkeletonData(c.text, "doll.json");
    EXPECT_FALSE(result) << c.text;
    // Looks for a part of the message, so a case may leave out the file name or the end of the
    // sentence.
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error << "\n  wanted: " << c.error;
  }
}

TEST(SkeletonFile, AMissingFileSaysSo) {
  auto result = skeleton::LoadSkeletonData("/nonexistent/doll.json");
  EXPECT_FALSE(result);
  // Compared whole, unlike the cases above: a file that cannot be opened is reported by its path,
  // with no field to name.
  EXPECT_EQ(result.error, "/nonexistent/doll.json: cannot open the file");
}

}  // namespace
