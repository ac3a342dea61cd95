/*
 * Covers skins, bone transforms, material parameters and the SkeletonAnimation component that
 * joins them. Wearing a skin and showing it are separate steps: SetSkin chooses it, and
 * SetSlotsToSetupPose then fills the slots from it. The component tests run a small world frame by
 * frame and read back the track, the slots and the list of parts to draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "services/skeleton/Material.h"
#include "services/skeleton/Skeleton.h"
#include "services/skeleton/SkeletonAnimation.h"
#include "tests/common/WorldFixture.h"
#include "tests/services/skeleton/DollFixture.h"

namespace {

using skeleton::Skeleton;
using skeleton::Skin;

// Returns a raw pointer that does not keep the attachment alive, and null when the slot shows
// nothing. The slot name must exist, since the lookup is dereferenced unchecked.
const skeleton::Attachment* Shown(const Skeleton& s, const char* slot) { return s.FindSlot(slot)->attachment.get(); }

TEST(Skin, LaterSkinsWinOnTheSameSlotAndTheNamesAreKept) {
  auto data = DollData();
  Skin combined("torbek");
  combined.AddSkin(*data->FindSkin("red"));
  combined.AddSkin(*data->FindSkin("cap"));
  combined.AddSkin(*data->FindSkin("blue"));
  EXPECT_EQ(combined.addedSkins(), (std::vector<std::string>{"red", "cap", "blue"}));
  auto body = combined.GetAttachment(data->FindSlot("body"), "body");
  ASSERT_TRUE(body);
  // Red and blue both fill the body slot; blue was added last, so its colour replaces red's.
  EXPECT_FLOAT_EQ(body->color.b, 1.0f);
  EXPECT_FLOAT_EQ(body->color.r, 0.0f);
  EXPECT_TRUE(combined.GetAttachment(data->FindSlot("hat"), "hat"));
}

TEST(Skeleton, AWornSkinShowsOnceTheSlotsAreSetUpAgain) {
  Skeleton s(DollData());
  // The setup pose names a "body" attachment, but only the coloured skins have one, and none is
  // worn yet.
  EXPECT_EQ(Shown(s, "body"), nullptr);
  Skin red("torbek");
  red.AddSkin(*s.data().FindSkin("red"));
  s.SetSkin(red);
  EXPECT_EQ(Shown(s, "body"), nullptr);
  s.SetSlotsToSetupPose();
  ASSERT_NE(Shown(s, "body"), nullptr);
  EXPECT_EQ(Shown(s, "body")->art, "torso/tee");
  EXPECT_EQ(Shown(s, "hat"), nullptr) << "the red skin has no hat";

  // A new skin replaces the old one as a whole.
  Skin cap("torbek");
  cap.AddSkin(*s.data().FindSkin("cap"));
  s.SetSkin(cap);
  s.SetSlotsToSetupPose();
  EXPECT_EQ(Shown(s, "body"), nullptr);
  EXPECT_NE(Shown(s, "hat"), nullptr);
}

TEST(Skeleton, TheDefaultSkinBacksUpTheWornOne) {
  Skeleton s(DollData());
  int hand = s.data().FindSlot("hand");
  // The phone exists only in the default skin and no skin is worn, so the lookup has to fall back
  // to it.
  s.SetAttachment(hand, "phone");
  ASSERT_NE(Shown(s, "hand"), nullptr);
  EXPECT_EQ(Shown(s, "hand")->material, "Items");
  // An unknown name empties the slot; the phone does not stay.
  s.SetAttachment(hand, "nothing by that name");
  EXPECT_EQ(Shown(s, "hand"), nullptr);
}

TEST(Skeleton, WorldTransformsFollowTheBoneChain) {
  Skeleton s(DollData());
  s.bones()[0].x = 2.0f;
  s.bones()[0].rotation = 90.0f;
  // Changes to bones reach the world transforms only through this call.
  s.UpdateWorldTransform();
  const skeleton::Affine& arm = s.bones()[1].world;
  // The arm sits one unit along the root's x axis, which now points up.
  EXPECT_NEAR(arm.x, 2.0f, 1e-5f);
  // The arm's local offset (1, 0), turned by the root's 90 degrees, becomes (0, 1); added to the
  // root at (2, 0) that gives (2, 1).
  EXPECT_NEAR(arm.y, 1.0f, 1e-5f);
  // Root and arm each turn 90 degrees. The remainder treats -180 and 180 as the same angle.
  EXPECT_NEAR(std::remainder(arm.Rotation() - 180.0f, 360.0f), 0.0f, 1e-3f);
}

TEST(Material, ParametersByNameOrHandleAndAVersionThatMovesOnlyOnChange) {
  skeleton::Material m("Body");
  int glow = skeleton::Material::PropertyToID("_Glow");
  EXPECT_EQ(glow, skeleton::Material::PropertyToID("_Glow"));
  EXPECT_NE(glow, skeleton::Material::PropertyToID("_Other"));
  EXPECT_EQ(skeleton::Material::PropertyName(glow), "_Glow");
  EXPECT_FALSE(m.HasFloat(glow));
  // A parameter that was not set reads as 0, so HasFloat is what tells it from a stored zero.
  EXPECT_FLOAT_EQ(m.GetFloat(glow), 0.0f);
  m.SetFloat("_Glow", 0.25f);
  auto v = m.version();
  EXPECT_FLOAT_EQ(m.GetFloat(glow), 0.25f);
  m.SetFloat(glow, 0.25f);
  // Writing the value already held leaves the version alone, so a changed version means a changed
  // value.
  EXPECT_EQ(m.version(), v);
  m.SetFloat(glow, 0.5f);
  EXPECT_GT(m.version(), v);
}

class SkeletonComponent : public testing_support::WorldFixture {};

TEST_F(SkeletonComponent, StartsItsAnimationWithItsMaterialsAndMovesWithTheFrames) {
  skeleton::SkeletonAnimation* doll = nullptr;
  {
    // The component's fields are filled in while this scope is open, so they are in place before
    // the first frame runs.
    engine::World::Construction building(world());
    doll = scene().CreateObject("Doll")->AddComponent<skeleton::SkeletonAnimation>();
    doll->skeletonDataAsset = DollData();
    doll->animationName = "wave";
    doll->loop = true;
  }
  // 30 frames of 1/60 s come to 0.5 s, inside the stretch from 0.25 to 0.75 in which the phone
  // shows.
  Frames(30, 1.0f / 60.0f);
  skeleton::TrackEntry* entry = doll->state().GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name(), "wave");
  EXPECT_NEAR(entry->trackTime(), 0.5f, 1e-3f);
  EXPECT_NE(doll->skeleton().FindSlot("hand")->attachment, nullptr) << "the phone shows mid-wave";

  ASSERT_EQ(doll->materials().size(), 2u);
  EXPECT_FLOAT_EQ(doll->FindMaterial("Body")->GetFloat("_Glow"), 0.5f);
  EXPECT_EQ(doll->FindMaterial("nope"), nullptr);

  std::vector<skeleton::DrawPart> parts = doll->DrawParts();
  // No skin is worn, so the body and hat slots stay empty and the phone is the only part drawn.
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].attachment->art, "phone");
  // The part points at the component's own material object, so a change made to that material
  // applies to what is drawn.
  EXPECT_EQ(parts[0].material, doll->FindMaterial("Items").get());
}

TEST_F(SkeletonComponent, AComponentWithoutDataIsEmptyAndSaysSo) {
  // Naming an animation without supplying data must not crash the frames; the component draws
  // nothing and logs the reason.
  auto* doll = scene().CreateObject("Doll")->AddComponent<skeleton::SkeletonAnimation>();
  doll->animationName = "wave";
  Frames(2);
  EXPECT_TRUE(doll->DrawParts().empty());
  EXPECT_TRUE(logs_.Contains("has no skeleton data"));
}

}  // namespace
