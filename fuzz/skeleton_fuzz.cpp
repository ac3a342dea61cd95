/*
 * Loads the input as a skeleton JSON file and discards the result.
 */
#include "fuzz/FuzzFile.h"
#include "services/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)skeleton::LoadSkeletonData(WriteScratch(data, size, ".json"));
  return 0;
}
