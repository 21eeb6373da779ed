#include "case/case_writer.h"

#include <charconv>
#include <string_view>
#include <type_traits>
#include <variant>

#include "case/case_values.h"
#include "case/text_field.h"
#include "services/real_chars.h"

namespace arrasto {
namespace {

// Values take the first 12 columns, as in the examples.
constexpr std::size_t kValueColumns = 12;
constexpr std::size_t kExtraColumns = 30;

// The shortest text that reads back as the same number, its exponent
// written the short way: 5e5, 1.5e-05 as 1.5e-5.
std::string real_text(double value) {
  char text[64];
  const auto end = real_to_chars(text, text + sizeof text, value).ptr;
  std::string number(text, end);
  if (const std::size_t e = number.find('e'); e != std::string::npos) {
    std::size_t digits = e + 1;
    if (number[digits] == '+') number.erase(digits, 1);
    if (number[digits] == '-') ++digits;
    while (digits + 1 < number.size() && number[digits] == '0') number.erase(digits, 1);
  }
  return number;
}

void add_line(std::string& text, std::string value, std::size_t columns,
              std::string_view description) {
  if (value.size() < columns) value.resize(columns, ' ');
  text += value + " " + std::string(description) + "\r\n";
}

// The name as one text value: between apostrophes when a blank, comma,
// slash, asterisk or quote would otherwise end or change it. A case name
// never holds an apostrophe.
std::string name_value(std::string_view name) {
  const bool plain = !name.empty() && name.find_first_of(" \t,/*\";") == std::string_view::npos;
  if (plain) return std::string(name);
  std::string quoted(1, '\'');
  quoted.append(name);
  quoted += '\'';
  return quoted;
}

}  // namespace

std::string case_file_text(const CaseInput& in) {
  std::string text;
  CaseInput values = in;
  const std::string name = trimmed_text({in.case_name.data(), in.case_name.size()});
  text += name_value(name) + " " + case_value_comment(kCaseValues[0]) + "\r\n";
  for (int number = 2; number <= 32; ++number) {
    const std::string value = std::visit(
        [](auto field) -> std::string {
          if constexpr (std::is_same_v<decltype(field), std::int32_t*>) {
            return std::to_string(*field);
          } else if constexpr (std::is_same_v<decltype(field), double*>) {
            return real_text(*field);
          } else {
            return {};
          }
        },
        case_value_ref(values, number));
    add_line(text, value, kValueColumns,
             case_value_comment(kCaseValues[static_cast<std::size_t>(number - 1)]));
  }
  const CaseExtras& extras = in.extras;
  auto add_extra = [&](std::size_t index, const std::string& value) {
    const CaseExtraInfo& info = kCaseExtras[index];
    add_line(text, std::string(info.key) + " = " + value, kExtraColumns, info.name);
  };
  if (extras.nose_shape) add_extra(0, std::to_string(*extras.nose_shape));
  if (extras.nose_exponent) add_extra(1, real_text(*extras.nose_exponent));
  if (extras.fin_section) add_extra(2, std::to_string(*extras.fin_section));
  if (extras.fin_bevel) add_extra(3, real_text(*extras.fin_bevel));
  if (extras.tail_length) add_extra(4, real_text(*extras.tail_length));
  if (extras.tail_diameter) add_extra(5, real_text(*extras.tail_diameter));
  if (extras.roughness_um) add_extra(6, real_text(*extras.roughness_um));
  if (extras.finish) add_extra(7, std::string(case_extra_name(kCaseExtras[7], *extras.finish)));
  return text;
}

}  // namespace arrasto
