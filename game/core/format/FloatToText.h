#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/SavableValue.h"
#include "game/core/format/NumberNotation.h"

namespace kestrune {

// The short coin format: one decimal, "K" above a thousand, "M" from a million, then "B", "T" and
// two-letter suffixes ("aa", "ab", ... "zz") for each further thousandfold, with `separator` as the
// decimal separator. Tenths round halves away from zero; exactly 1000 reads 1000.0. In scientific
// notation every amount above a thousand reads as one-decimal mantissa and exponent ("3.9e11").
std::string SoftCurrencyText(double amount, std::string_view separator,
                             NumberNotation notation = NumberNotation::Letters);

// The component every coin text goes through, reached by FloatToText::instance().
class FloatToText : public engine::Component {
 public:
  // The component created last, or nullptr.
  static FloatToText* instance();

  // Raised after the player picks another notation; every coin text on show rebuilds itself.
  static inline engine::StaticEvent<> OnNotationChanged;

  void OnCreate() override;

  // SoftCurrencyText in the current culture and the saved notation; also kept as the last text produced.
  std::string FloatText(double amount);

  NumberNotation notation() const { return _notation ? _notation->Value() : NumberNotation::Letters; }
  // Saves the choice and raises OnNotationChanged.
  void SetNotation(NumberNotation notation);

  const std::optional<std::string>& floatText() const { return _floatText; }

 private:
  std::optional<std::string> _floatText;
  std::optional<hc_kestrune_core::SavableValue<NumberNotation>> _notation;
};

}  // namespace kestrune
