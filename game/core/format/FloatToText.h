#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace kestrune {

// The short coin format: one decimal, "K" above a thousand, "M" from a million, with `separator`
// as the decimal separator. Tenths round halves away from zero; exactly 1000 reads 1000.0.
std::string SoftCurrencyText(double amount, std::string_view separator);

// The component every coin text goes through, reached by FloatToText::instance().
class FloatToText : public engine::Component {
 public:
  // The component created last, or nullptr.
  static FloatToText* instance();

  void OnCreate() override;

  // SoftCurrencyText in the current culture; also kept as the last text produced.
  std::string FloatText(double amount);

  const std::optional<std::string>& floatText() const { return _floatText; }

 private:
  std::optional<std::string> _floatText;
};

}  // namespace kestrune
