/*
 * Exposes CaseInput to Python as the class Case, driven by two tables: kCaseValues for the values
 * of the case file and kCaseExtras for the optional keys. Assignments go through set_case_value or
 * set_extra, which convert and check a Python object before storing it; reads go through
 * case_value or extra_value. The constructor and unpickling share case_from_keywords, while
 * equality and pickling share case_as_dict, so a table entry reaches all of them as well as its
 * property. The property lambdas refer to the table entries themselves, which must therefore
 * outlive the class.
 */
#include "python/bindings.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "case/case_input.h"
#include "case/case_values.h"
#include "case/text_field.h"
#include "platform/file_names.h"

namespace py = pybind11;

namespace arrasto::python {
namespace {

constexpr const char* kCaseDoc = R"(A rocket, the air it flies in and the Mach sweep: the 32 values of a case file.

Case(**values) takes any of its attributes as keywords; the others keep what a
null value leaves in a case file: 0, and blanks for case_name. Meanings and
units are those of the case file:

- lengths in length_unit: 1 millimetres, 2 feet, 3 inches (any other value is
  taken as millimetres); estopim_diameter and estopim_length are always
  millimetres;
- air_temperature_c in degrees Celsius, air_pressure_kpa in kilopascals;
- nose_shape 1 ellipsoid, 2 ogive, 3 cone, 4 paraboloid; fin_profile 0 or 1;
  m_section_flag 1 with an M section, 0 without; base_exclusion_flag not 0
  excludes an area of the base; lug_flag 1 and estopim_flag 1 add a launch lug
  and an estopim;
- case_name is text of at most 100 Windows-1252 characters; leading blanks are
  kept, trailing blanks dropped.

Integers are 4-byte signed, reals 8-byte, as in the program.

The optional keys a case file may give after its 32 values (nariz,
expoente_nariz, secao_aletas, chanfro_aletas, cauda_comprimento, cauda_diametro,
rugosidade) are attributes of the same names: None when unset, ValueError for a
value outside their limits. Only the modern model reads them.)";

// The Windows-1252 byte of `code_point`, or -1 when the code page has none.
int windows1252_byte(char32_t code_point) {
  // In these two ranges the byte equals the code point: U+00E9 is byte 0xE9.
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
    return static_cast<int>(code_point);
  }
  // The bytes 0x80 to 0x9F stand for code points scattered elsewhere, so the decoding table is
  // searched backwards: U+20AC, the euro sign, is found at byte 0x80.
  for (int byte = 0x80; byte <= 0x9F; ++byte) {
    if (platform::windows1252_code_point(static_cast<unsigned char>(byte)) == code_point) {
      return byte;
    }
  }
  return -1;
}

// Gives exactly one byte per character, which lets set_text report its byte count as a number of
// characters.
std::string encode_windows1252(const CaseValueInfo& info, const py::str& text) {
  std::string bytes;
  // Iterating a Python str yields strs of one character, hence index 0. A character beyond U+FFFF
  // is still one code point here, not a surrogate pair.
  for (const py::handle character : text) {
    const auto code_point = static_cast<char32_t>(PyUnicode_ReadChar(character.ptr(), 0));
    const int byte = windows1252_byte(code_point);
    if (byte < 0) {
      // repr escapes what cannot be printed, and also a lone surrogate, which could not otherwise
      // be converted to the UTF-8 of the message.
      throw py::value_error(std::string(info.field) + ": " +
                            py::repr(character).cast<std::string>() +
                            " is not a Windows-1252 character");
    }
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

// Type, characters and length are all checked before the field is written, so a refused text
// leaves the earlier one in place.
void set_text(const CaseValueInfo& info, py::handle value, std::span<char> field) {
  if (!py::isinstance<py::str>(value)) {
    throw py::type_error(std::string(info.field) + " must be str, not " +
                         std::string(py::str(value.get_type().attr("__name__"))));
  }
  const std::string bytes = encode_windows1252(info, py::reinterpret_borrow<py::str>(value));
  if (bytes.size() > field.size()) {
    throw py::value_error(std::string(info.field) + " holds at most " +
                          std::to_string(field.size()) + " characters, not " +
                          std::to_string(bytes.size()));
  }
  // Composed to the full width of the field, so that the copy also overwrites the tail of a longer
  // earlier text.
  std::string padded = compose(field.size(), {bytes});
  std::copy(padded.begin(), padded.end(), field.begin());
}

// Any integer, numpy's included; a float is refused, as Python refuses it
// where it wants an index.
void set_integer(const CaseValueInfo& info, py::handle value, std::int32_t* field) {
  // PyNumber_Index returns a new reference, which is stolen so that it is released once; null
  // means a Python exception is already set, and it is passed on.
  const py::object index = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
  if (!index) throw py::error_already_set();
  int overflow = 0;
  const long long number = PyLong_AsLongLongAndOverflow(index.ptr(), &overflow);
  // For a number too big for long long the call returns -1, which looks valid, so the overflow
  // flag has to be tested too. 2**70 is caught by the flag; 2147483648 fits long long and is
  // caught by the upper limit.
  if (overflow != 0 || number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    throw py::value_error(std::string(info.field) + " = " +
                          std::string(py::str(index)) +
                          " does not fit a 4-byte signed integer");
  }
  *field = static_cast<std::int32_t>(number);
}

void set_real(py::handle value, double* field) {
  const double number = PyFloat_AsDouble(value.ptr());
  // -1.0 is both the error result and an ordinary value; only a pending Python exception tells
  // them apart.
  if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  *field = number;
}

// The reference points into the case itself, so the setters write straight to its member. Its
// alternative, not the Python type of the value, decides which conversion applies.
void set_case_value(CaseInput& in, const CaseValueInfo& info, py::handle value) {
  const CaseValueRef ref = case_value_ref(in, info.number);
  if (const auto* text = std::get_if<std::span<char>>(&ref)) {
    set_text(info, value, *text);
  } else if (const auto* integer = std::get_if<std::int32_t*>(&ref)) {
    set_integer(info, value, *integer);
  } else {
    set_real(value, std::get<double*>(ref));
  }
}

// Takes a case that is not const because CaseValueRef holds writable pointers, though nothing is
// changed here. case_as_dict and case_repr take theirs the same way for this reason.
py::object case_value(CaseInput& in, const CaseValueInfo& info) {
  const CaseValueRef ref = case_value_ref(in, info.number);
  if (const auto* text = std::get_if<std::span<char>>(&ref)) {
    return windows1252_str(trim({text->data(), text->size()}));
  }
  if (const auto* integer = std::get_if<std::int32_t*>(&ref)) return py::int_(**integer);
  return py::float_(*std::get<double*>(ref));
}

// The extras: None when unset; a number within the key's limits otherwise.
py::object extra_value(const CaseInput& in, const CaseExtraInfo& info) {
  // Every kind of extra comes back as a double; the type in the table restores the Python form, so
  // an integer 2 reads as 2 and not 2.0, and a name's number becomes its word again.
  const std::optional<double> value = case_extra_value(in.extras, info);
  if (!value) return py::none();
  if (info.type == CaseExtraType::kInteger) return py::int_(static_cast<long long>(*value));
  if (info.type == CaseExtraType::kName) {
    return py::str(std::string(case_extra_name(info, static_cast<std::int32_t>(*value))));
  }
  return py::float_(*value);
}

// A name extra takes a str from its list, as the case file's line would.
void set_extra_name(CaseInput& in, const CaseExtraInfo& info, py::handle value) {
  if (!py::isinstance<py::str>(value)) {
    throw py::type_error(std::string(info.key) + " must be a str or None");
  }
  const std::string word = value.cast<std::string>();
  // Blanks and tabs are refused before the word reaches set_case_extra, which both interprets the
  // word and stores it.
  if (word.find_first_of(" \t") != std::string::npos) {
    throw py::value_error(std::string(info.key) + " = " + py::repr(value).cast<std::string>() +
                          ": one word");
  }
  if (const std::optional<CaseExtraProblem> problem = set_case_extra(in.extras, info, word)) {
    throw py::value_error(std::string(info.key) + " = " + py::repr(value).cast<std::string>() +
                          ": " + problem->why);
  }
}

// None clears the key, a name goes by its word, and a number is converted, checked against the
// key's limits and then stored. A refused value raises before the store, so the earlier one stays.
void set_extra(CaseInput& in, const CaseExtraInfo& info, py::handle value) {
  const CaseExtraRef ref = case_extra_ref(in.extras, info);
  if (value.is_none()) {
    // The reference is a pointer to an optional of one of several types; the generic lambda resets
    // whichever it is.
    std::visit([](auto* field) { field->reset(); }, ref);
    return;
  }
  if (info.type == CaseExtraType::kName) return set_extra_name(in, info, value);
  double number = 0;
  if (info.type == CaseExtraType::kInteger) {
    const py::object index = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!index) throw py::error_already_set();
    int overflow = 0;
    number = static_cast<double>(PyLong_AsLongLongAndOverflow(index.ptr(), &overflow));
    // On overflow the conversion returned -1, which would be judged as a real -1. An extreme of
    // the same sign as the number takes its place for the range check.
    if (overflow != 0) number = overflow > 0 ? kNoMaximum : -kNoMaximum;
  } else {
    number = PyFloat_AsDouble(value.ptr());
    if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  }
  if (const std::string problem = case_extra_range_problem(info, number); !problem.empty()) {
    throw py::value_error(std::string(info.key) + " = " + py::repr(value).cast<std::string>() +
                          ": " + problem);
  }
  // get_if gives a pointer to the stored pointer: the first star reaches the pointer to the
  // optional, the second the optional, which the assignment fills.
  if (auto* const* integer = std::get_if<std::optional<std::int32_t>*>(&ref)) {
    **integer = static_cast<std::int32_t>(number);
  } else {
    *std::get<std::optional<double>*>(ref) = number;
  }
  // Called once the new number is in place, and told which key was set.
  keep_one_surface(in.extras, info);
}

// For a real that is a length the text starts with "Real or None (unset)" and ends with ", a
// length in length_unit."
std::string extra_doc(const CaseExtraInfo& info) {
  const char* kind = info.type == CaseExtraType::kInteger ? "Integer"
                     : info.type == CaseExtraType::kName  ? "Str"
                                                           : "Real";
  std::string doc = std::string(kind) +
                    " or None (unset), optional key of the case file (" +
                    std::string(info.name) + "), read by the modern model only";
  if (info.length) doc += ", a length in length_unit";
  return doc + ".";
}

// Exact, case-sensitive match; null for an unknown name, which the caller turns into an exception.
const CaseValueInfo* find_field(std::string_view field) {
  for (const CaseValueInfo& info : kCaseValues) {
    if (info.field == field) return &info;
  }
  return nullptr;
}

// Starts from a default CaseInput, so names not given keep their defaults, and applies the values
// in the order of the dict. An exception at any of them discards the half-filled case.
CaseInput case_from_keywords(const py::dict& values) {
  CaseInput in;
  for (const auto& [key, value] : values) {
    const std::string field = py::str(key);
    if (const CaseExtraInfo* extra = find_case_extra(field)) {
      set_extra(in, *extra, value);
      continue;
    }
    const CaseValueInfo* info = find_field(field);
    if (info == nullptr) {
      // The same exception type that Python raises for an unknown keyword of an ordinary function.
      throw py::type_error("Case() got an unexpected keyword argument '" + field + "'");
    }
    set_case_value(in, *info, value);
  }
  return in;
}

// Lists unset extras too, as None. case_from_keywords accepts that form, since set_extra takes
// None as a reset.
py::dict case_as_dict(CaseInput& in) {
  py::dict values;
  for (const CaseValueInfo& info : kCaseValues) {
    values[py::str(info.field.data(), info.field.size())] = case_value(in, info);
  }
  for (const CaseExtraInfo& info : kCaseExtras) {
    values[py::str(info.key.data(), info.key.size())] = extra_value(in, info);
  }
  return values;
}

std::string case_repr(CaseInput& in) {
  std::string text = "arrasto.Case(";
  for (const CaseValueInfo& info : kCaseValues) {
    // Numbers count from 1, so the first value gets no comma before it.
    if (info.number > 1) text += ", ";
    // repr puts quotes around text, so the result has the form of a constructor call.
    text += std::string(info.field) + "=" + py::repr(case_value(in, info)).cast<std::string>();
  }
  // Only the extras that are set: a case without them reads as before.
  for (const CaseExtraInfo& info : kCaseExtras) {
    const py::object value = extra_value(in, info);
    if (!value.is_none()) {
      text += ", " + std::string(info.key) + "=" + py::repr(value).cast<std::string>();
    }
  }
  return text + ")";
}

// The type's numeric value indexes kinds, so the order of the names must follow the enumeration:
// text, integer, real. An integer numbered 3 would read "Integer, value 3 of the case file", then
// its name in brackets.
std::string attribute_doc(const CaseValueInfo& info) {
  const char* kinds[] = {"Text", "Integer", "Real"};
  std::string doc = std::string(kinds[static_cast<int>(info.type)]) + ", value " +
                    std::to_string(info.number) + " of the case file (" +
                    std::string(info.name) + ")";
  if (info.length) doc += ", a length in length_unit";
  return doc + ".";
}

}  // namespace

// The reverse of encode_windows1252, one code point per byte: 0x80 becomes U+20AC.
py::str windows1252_str(std::string_view bytes) {
  std::u32string code_points;
  for (const char byte : bytes) {
    code_points += platform::windows1252_code_point(static_cast<unsigned char>(byte));
  }
  // Python copies the code points, so the local string may go out of scope; the new reference is
  // stolen, not counted again.
  return py::reinterpret_steal<py::str>(PyUnicode_FromKindAndData(
      PyUnicode_4BYTE_KIND, code_points.data(), static_cast<Py_ssize_t>(code_points.size())));
}

void bind_case(py::module_& module) {
  py::class_<CaseInput> cls(module, "Case", kCaseDoc);
  // Accepting just kwargs means that positional arguments are refused with a TypeError.
  cls.def(py::init([](const py::kwargs& values) { return case_from_keywords(values); }),
          "Case(**values): the named values, every other one 0 (blanks for case_name).");
  // info is a reference to the table element, so each lambda keeps hold of its own entry after the
  // loop ends. The names are passed as C strings, so they must end in a null character in the
  // table.
  for (const CaseValueInfo& info : kCaseValues) {
    cls.def_property(
        info.field.data(),
        [&info](CaseInput& in) { return case_value(in, info); },
        [&info](CaseInput& in, py::handle value) { set_case_value(in, info, value); },
        attribute_doc(info).c_str());
  }
  for (const CaseExtraInfo& info : kCaseExtras) {
    cls.def_property(
        info.key.data(), [&info](CaseInput& in) { return extra_value(in, info); },
        [&info](CaseInput& in, py::handle value) { set_extra(in, info, value); },
        extra_doc(info).c_str());
  }
  cls.def("__repr__", &case_repr);
  // Compares by value over both tables. A case holding a NaN is not equal even to itself, as each
  // dict gets its own NaN object. With __eq__ defined and no __hash__, pybind11 makes Case
  // unhashable, which suits an object that can change.
  cls.def("__eq__", [](CaseInput& a, CaseInput& b) {
    return case_as_dict(a).equal(case_as_dict(b));
  });
  cls.def("__copy__", [](const CaseInput& in) { return in; });
  cls.def("__deepcopy__", [](const CaseInput& in, const py::dict&) { return in; });
  // The pickled state is a dict by attribute name, so unpickling repeats the checks of the
  // constructor, and a name missing from the dict gets its default.
  cls.def(py::pickle(&case_as_dict, [](const py::dict& values) {
    return case_from_keywords(values);
  }));
}

}  // namespace arrasto::python
