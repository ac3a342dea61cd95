#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/text/TextAsset.h"

namespace kestrune {

// Reads one object's price and income per level from a designer price table. A cell that does not
// read as a number gives 0.
class ValueParse : public engine::Component {
 public:
  std::shared_ptr<const TextAsset> filePath;
  int offset = 0;  // the row of level 0
  int priceColumn = 13;
  int amountSubscribersColumn = 12;
  int tapIncomeColumn = 11;
  int passiveIncomeColumn = 10;

  float ReturnCost(int level) const;
  int ReturnSubscribers(int level) const;
  int ReturnTapIncome(int level) const;
  int ReturnPassiveIncome(int level) const;

 private:
  int ReadInt(int level, int column) const;
};

}  // namespace kestrune
