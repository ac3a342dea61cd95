/*
 * Lets headers name the skeleton types in pointers and references without including their
 * definitions.
 */
#pragma once

namespace skeleton {

struct Affine;
struct Attachment;
struct Animation;
struct BoneData;
struct SlotData;
class AnimationState;
class Material;
class Skeleton;
class SkeletonAnimation;
class SkeletonData;
class Skin;
class TrackEntry;

}  // namespace skeleton
