#include "openrocket/design_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

#include <pugixml.hpp>

#include "case/text_field.h"
#include "services/real_chars.h"


namespace arrasto {
namespace {

constexpr double kPi = 3.14159265358979323846;

// --- texts for messages and notes -------------------------------------------

// A name from the design in a message line: printable ASCII only.
std::string ascii_text(std::string_view text) {
  std::string ascii;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      // One "?" per character, not per byte of its UTF-8 form.
      if ((byte & 0xC0) != 0x80) ascii += '?';
    } else {
      ascii += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
  }
  return ascii;
}

// Text from the design in a message: ASCII, and cut (with "...") so that a
// huge name or value never makes a huge message.
std::string shown_text(std::string_view text, std::size_t limit = 60) {
  return ascii_text(text.substr(0, limit)) + (text.size() > limit ? "..." : "");
}

// An element's name as a message shows it: its bytes are the file's, any
// length and not always UTF-8.
std::string element_text(pugi::xml_node node) { return "<" + shown_text(node.name(), 40) + ">"; }

// "<bodytube> 'Corpo'": the component as a message names it.
std::string component_label(pugi::xml_node component) {
  std::string label = element_text(component);
  const std::string_view name = component.child_value("name");
  if (!name.empty()) label += " '" + shown_text(name) + "'";
  return label;
}

// Millimetres rounded to the nanometre, so that the case written to a file
// and the case computed in memory are the same numbers.
double millimetres(double metres) {
  char text[400];  // room for the largest double's every digit
  const auto written =
      real_to_chars(text, text + sizeof text, metres * 1000.0, std::chars_format::fixed, 6);
  double rounded = 0;
  real_from_chars(text, written.ptr, rounded);
  return rounded == 0 ? 0.0 : rounded;  // no "-0"
}

std::string mm_text(double metres) {
  char text[64];
  const auto end = real_to_chars(text, text + sizeof text, millimetres(metres)).ptr;
  return std::string(text, end);
}

std::string number_text(double value) {
  char text[64];
  const auto end = real_to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// --- values ----------------------------------------------------------------------

// XML's white space around a value.
std::string_view trimmed(std::string_view text) { return strip(text, " \t\r\n"); }

enum class Zero { kAllowed, kRefused };

// No part of a rocket is a kilometre long: larger numbers are damaged files.
constexpr double kLargestLength = 1000;

// Reads the numbers of one component, refusing what no part can have.
class ComponentValues {
 public:
  explicit ComponentValues(pugi::xml_node component)
      : component_(component), label_(component_label(component)) {}

  const std::string& label() const { return label_; }

  // The element's number; nullopt when it is missing, or holds "auto"
  // without the number saved after it (older versions).
  std::optional<double> optional_number(const char* element) const {
    const pugi::xml_node node = component_.child(element);
    if (!node) return std::nullopt;
    std::string_view text = trimmed(node.child_value());
    if (text.starts_with("auto")) {
      text = trimmed(text.substr(4));
      if (text.empty()) return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = real_from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      refuse(element, "nao e um numero: '" + shown_text(text, 40) + "'");
    }
    if (!std::isfinite(value)) refuse(element, "nao e finito (" + shown_text(text) + ")");
    return value;
  }

  double required_number(const char* element) const {
    const std::optional<double> value = optional_number(element);
    if (!value) missing(element);
    return *value;
  }

  // A length: never negative; zero only where a part may have it.
  std::optional<double> optional_length(const char* element, Zero zero) const {
    const std::optional<double> value = optional_number(element);
    if (value) check_length(element, *value, zero);
    return value;
  }

  double required_length(const char* element, Zero zero) const {
    const std::optional<double> value = optional_length(element, zero);
    if (!value) missing(element);
    return *value;
  }

  void check_length(const char* element, double value, Zero zero) const {
    if (value < 0) refuse(element, "negativo (" + number_text(value) + ")");
    if (value > kLargestLength) {
      refuse(element, "de " + number_text(value) + " m: grande demais para um foguete");
    }
    if (value == 0 && zero == Zero::kRefused) {
      refuse(element, "zero, e nenhuma peca pode ter zero aqui");
    }
    // The case holds millimetres to the nanometre: a smaller length would
    // become a zero there.
    if (millimetres(value) == 0 && zero == Zero::kRefused) {
      refuse(element, "de " + number_text(value) +
                          " m: menor que um nanometro, que o caso escreveria como zero");
    }
  }

  // A count of instances: a whole number, at least 0.
  int count(const char* element, int absent) const {
    const std::optional<double> value = optional_number(element);
    if (!value) return absent;
    if (*value < 0 || *value != std::floor(*value) || *value > 1000) {
      refuse(element, "nao e uma contagem valida (" + number_text(*value) + ")");
    }
    return static_cast<int>(*value);
  }

  std::string text(const char* element) const {
    return std::string(trimmed(component_.child_value(element)));
  }

  [[noreturn]] void missing(const char* element) const {
    throw DesignRefused(label_ + ": falta o elemento <" + element + ">");
  }
  [[noreturn]] void refuse(const char* element, const std::string& problem) const {
    throw DesignRefused(label_ + ": <" + element + "> " + problem);
  }

 private:
  pugi::xml_node component_;
  std::string label_;
};

// --- the design as the importer sees it -------------------------------------------

enum class SegmentKind { kNose, kTube, kTransition };

// One piece of the outer body, fore to aft. A radius is nullopt when saved
// as "auto" without its value: it follows the neighbour.
struct Segment {
  SegmentKind kind;
  std::string label;
  double length = 0;
  std::optional<double> fore_radius;
  std::optional<double> aft_radius;
  std::string shape;
  std::optional<double> shape_parameter;
  bool flipped = false;
  std::string finish;
};

enum class FinSection { kSquare, kRounded, kAirfoil };

struct FinSet {
  std::string label;
  int count = 0;
  double root = 0, tip = 0, span = 0, sweep = 0, thickness = 0;  // metres
  FinSection section = FinSection::kSquare;
  std::vector<std::string> notes;  // what this set loses, said if it is used
  double planform_area() const { return count * (root + tip) / 2 * span; }
};

struct LaunchLug {
  std::string label;
  double outer_radius = 0, thickness = 0, length = 0;
  int count = 1;
};

struct RailButton {
  std::string label;
  double outer_diameter = 0, height = 0;
  int count = 1;
};

// A surface and its finish, for the roughness.
struct FinishedArea {
  std::string finish;
  double area = 0;  // square metres
  std::string label;
};

struct Design {
  // The rocket's name as a case name, whether that changed it, and the name
  // as a note shows it: a name of any size is read while the tree lives.
  std::string case_name;
  bool renamed = false;
  std::string shown_name;
  std::vector<Segment> segments;
  std::vector<FinSet> fin_sets;
  std::vector<LaunchLug> lugs;
  std::vector<RailButton> rail_buttons;
  std::vector<FinishedArea> finishes;
  std::vector<std::string> notes;
};

bool is_one_of(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool is_inner_component(std::string_view name) {
  return is_one_of(name, {"innertube", "centeringring", "bulkhead", "engineblock", "tubecoupler",
                          "parachute", "streamer", "shockcord", "masscomponent"});
}

// --- reading the components ------------------------------------------------------

std::string valid_case_name(std::string_view utf8_name, bool& changed);

FinSection fin_section(const ComponentValues& values) {
  const std::string section = values.text("crosssection");
  if (section.empty() || section == "square") return FinSection::kSquare;
  if (section == "rounded") return FinSection::kRounded;
  if (section == "airfoil") return FinSection::kAirfoil;
  values.refuse("crosssection", "desconhecida: '" + shown_text(section) + "'");
}

void note_fin_extras(const ComponentValues& values, FinSet& set) {
  if (const auto cant = values.optional_number("cant"); cant && *cant != 0) {
    set.notes.push_back(set.label + ": inclinacao (cant) de " + number_text(*cant) +
                        " graus ignorada: aletas tomadas como retas");
  }
  if (const auto fillet = values.optional_length("filletradius", Zero::kAllowed);
      fillet && *fillet > 0) {
    set.notes.push_back(set.label + ": filete de " + mm_text(*fillet) +
                        " mm na raiz ignorado");
  }
}

void read_trapezoid_outline(const ComponentValues& values, FinSet& set) {
  set.root = values.required_length("rootchord", Zero::kRefused);
  set.tip = values.required_length("tipchord", Zero::kAllowed);
  set.span = values.required_length("height", Zero::kRefused);
  set.sweep = values.optional_number("sweeplength").value_or(0.0);
  if (std::abs(set.sweep) > kLargestLength) values.refuse("sweeplength", "grande demais");
}

// The trapezoid of the same span, root chord and area, its tip chord centred
// on the root chord's middle when the outline gives no sweep.
void equivalent_trapezoid(FinSet& set, double area, std::string_view outline) {
  const double tip = 2 * area / set.span - set.root;
  set.tip = std::max(tip, 0.0);
  std::string note = set.label + ": aleta " + std::string(outline) +
                     " tomada como trapezio de mesma envergadura, corda na raiz e area "
                     "(corda na ponta " + mm_text(set.tip) + " mm)";
  if (tip < 0) note += "; a area e menor que a do triangulo: corda na ponta 0";
  set.notes.push_back(std::move(note));
}

void read_elliptical_outline(const ComponentValues& values, FinSet& set) {
  set.root = values.required_length("rootchord", Zero::kRefused);
  set.span = values.required_length("height", Zero::kRefused);
  equivalent_trapezoid(set, kPi * set.root * set.span / 4, "eliptica");
  set.sweep = (set.root - set.tip) / 2;
}

void read_free_form_outline(pugi::xml_node node, const ComponentValues& values, FinSet& set) {
  const pugi::xml_node outline = node.child("finpoints");
  if (!outline) values.missing("finpoints");
  struct Point { double x, y; };
  std::vector<Point> points;
  for (const pugi::xml_node point : outline.children("point")) {
    Point p{};
    for (auto [name, value] : {std::pair{"x", &p.x}, std::pair{"y", &p.y}}) {
      const pugi::xml_attribute attribute = point.attribute(name);
      const std::string_view text = trimmed(attribute.value());
      const auto [end, error] = real_from_chars(text.data(), text.data() + text.size(), *value);
      if (!attribute || text.empty() || error != std::errc() ||
          end != text.data() + text.size() || !std::isfinite(*value) ||
          std::abs(*value) > kLargestLength) {
        values.refuse("finpoints", "tem um ponto sem " + std::string(name) +
                                       " numerico, finito e de ate 1000 m");
      }
    }
    points.push_back(p);
    if (points.size() > 100000) values.refuse("finpoints", "tem pontos demais");
  }
  if (points.size() < 3) values.refuse("finpoints", "tem menos de 3 pontos");

  double area2 = 0;  // twice the signed area (shoelace)
  double span = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % points.size()];
    area2 += a.x * b.y - b.x * a.y;
    span = std::max(span, a.y);
  }
  set.root = points.back().x - points.front().x;
  set.span = span;
  if (!(set.root > 0)) values.refuse("finpoints", "da corda na raiz zero ou negativa");
  if (!(set.span > 0)) values.refuse("finpoints", "da envergadura zero");
  equivalent_trapezoid(set, std::abs(area2) / 2, "de forma livre");
  // The tip's leading edge: the foremost point at the full span.
  double tip_leading_edge = points.back().x;
  for (const Point& p : points) {
    if (p.y >= span * (1 - 1e-9)) tip_leading_edge = std::min(tip_leading_edge, p.x);
  }
  set.sweep = tip_leading_edge - points.front().x;
}

// A fin set of any outline; elliptical and free-form ones become their
// equivalent trapezoid.
FinSet read_fin_set(pugi::xml_node node) {
  const ComponentValues values(node);
  FinSet set;
  set.label = values.label();
  set.count = values.count("fincount", -1);
  if (set.count < 0) values.missing("fincount");
  set.thickness = values.required_length("thickness", Zero::kAllowed);
  set.section = fin_section(values);
  const std::string_view name = node.name();
  if (name == "trapezoidfinset") {
    read_trapezoid_outline(values, set);
  } else if (name == "ellipticalfinset") {
    read_elliptical_outline(values, set);
  } else {
    read_free_form_outline(node, values, set);
  }
  note_fin_extras(values, set);
  return set;
}

std::string finish_of(pugi::xml_node component) {
  const std::string_view finish = trimmed(component.child_value("finish"));
  return finish.empty() ? "normal" : std::string(finish);
}

// Fins, lugs and buttons sit inside the body component they are fixed to.
void read_attachments(pugi::xml_node component, Design& design) {
  for (const pugi::xml_node child : component.child("subcomponents").children()) {
    const std::string_view name = child.name();
    if (name == "trapezoidfinset" || name == "ellipticalfinset" || name == "freeformfinset") {
      FinSet set = read_fin_set(child);
      if (set.count == 0) {
        design.notes.push_back(set.label + ": conjunto sem aletas (fincount 0) ignorado");
        continue;
      }
      design.finishes.push_back({finish_of(child), 2 * set.planform_area(), set.label});
      design.fin_sets.push_back(std::move(set));
    } else if (name == "launchlug") {
      const ComponentValues values(child);
      LaunchLug lug;
      lug.label = values.label();
      lug.outer_radius = values.required_length("radius", Zero::kRefused);
      lug.thickness = values.required_length("thickness", Zero::kAllowed);
      lug.length = values.required_length("length", Zero::kRefused);
      lug.count = values.count("instancecount", 1);
      if (lug.count > 0) design.lugs.push_back(lug);
    } else if (name == "railbutton") {
      const ComponentValues values(child);
      RailButton button;
      button.label = values.label();
      button.outer_diameter = values.required_length("outerdiameter", Zero::kRefused);
      button.height = values.required_length("height", Zero::kRefused);
      button.count = values.count("instancecount", 1);
      if (button.count > 0) design.rail_buttons.push_back(button);
    } else if (name == "tubefinset") {
      design.notes.push_back(component_label(child) + ": aletas tubulares ignoradas (o caso "
                             "so descreve aletas planas)");
    } else if (name == "podset" || name == "parallelstage" || name == "boosterset") {
      design.notes.push_back(component_label(child) + ": casulos e propulsores laterais "
                             "ignorados (o caso descreve um so corpo)");
    }
    // Inner components do not touch the air; anything else is not known
    // to change the drag either.
  }
}

void read_override(pugi::xml_node component, Design& design, bool& skip) {
  skip = false;
  if (!component.child("overridecd")) return;
  const std::string label = component_label(component);
  if (std::string_view(component.name()) == "transition") {
    // The "base drag hack": a fake transition that only carries a forced Cd.
    skip = true;
    design.notes.push_back(label + ": tem Cd imposto (overridecd): ignorada, nao entra na "
                           "geometria");
  } else {
    design.notes.push_back(label + ": o Cd imposto (overridecd) e ignorado; a peca entra "
                           "pela sua geometria");
  }
}

void read_body_component(pugi::xml_node node, Design& design) {
  const std::string_view name = node.name();
  const ComponentValues values(node);
  bool skip = false;
  read_override(node, design, skip);
  Segment segment;
  segment.label = values.label();
  segment.finish = finish_of(node);
  if (name == "nosecone") {
    segment.kind = SegmentKind::kNose;
    segment.length = values.required_length("length", Zero::kRefused);
    segment.aft_radius = values.optional_length("aftradius", Zero::kRefused);
    if (!node.child("aftradius")) values.missing("aftradius");
    segment.shape = values.text("shape");
    if (segment.shape.empty()) values.missing("shape");
    segment.shape_parameter = values.optional_number("shapeparameter");
    segment.flipped = values.text("isflipped") == "true";
  } else if (name == "bodytube") {
    segment.kind = SegmentKind::kTube;
    segment.length = values.required_length("length", Zero::kAllowed);
    if (!node.child("radius")) values.missing("radius");
    segment.fore_radius = segment.aft_radius = values.optional_length("radius", Zero::kRefused);
  } else {
    segment.kind = SegmentKind::kTransition;
    segment.length = values.required_length("length", Zero::kAllowed);
    if (!node.child("foreradius")) values.missing("foreradius");
    if (!node.child("aftradius")) values.missing("aftradius");
    segment.fore_radius = values.optional_length("foreradius", Zero::kAllowed);
    segment.aft_radius = values.optional_length("aftradius", Zero::kAllowed);
  }
  read_attachments(node, design);
  if (skip) return;
  design.segments.push_back(std::move(segment));
}

// Radii saved as "auto" without a value take the neighbour's. A pass may
// leave a radius whose neighbour only gets its value later in that pass (a
// chain running aft to fore): passes go on while any radius is found.
void resolve_automatic_radii(std::vector<Segment>& segments) {
  const auto known_radii = [&segments] {
    std::size_t known = 0;
    for (const Segment& s : segments) known += s.fore_radius.has_value() + s.aft_radius.has_value();
    return known;
  };
  for (std::size_t before_pass = 0, after_pass = known_radii(); before_pass != after_pass;
       before_pass = after_pass, after_pass = known_radii()) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
      Segment& s = segments[i];
      const Segment* before = i > 0 ? &segments[i - 1] : nullptr;
      const Segment* after = i + 1 < segments.size() ? &segments[i + 1] : nullptr;
      if (s.kind == SegmentKind::kTube) {
        if (!s.fore_radius) {
          s.fore_radius = before && before->aft_radius ? before->aft_radius
                          : after && after->fore_radius ? after->fore_radius
                                                        : std::nullopt;
          s.aft_radius = s.fore_radius;
        }
        continue;
      }
      if (s.kind != SegmentKind::kNose && !s.fore_radius && before) s.fore_radius = before->aft_radius;
      if (!s.aft_radius && after) s.aft_radius = after->fore_radius;
    }
  }
  for (const Segment& s : segments) {
    if ((s.kind != SegmentKind::kNose && !s.fore_radius) || !s.aft_radius) {
      throw DesignRefused(s.label + ": raio automatico (auto) sem valor, e nenhuma peca "
                          "vizinha o define");
    }
    if (s.kind == SegmentKind::kTube && *s.fore_radius == 0) {
      throw DesignRefused(s.label + ": <radius> zero, e nenhuma peca pode ter zero aqui");
    }
    if (s.kind == SegmentKind::kNose && *s.aft_radius == 0) {
      throw DesignRefused(s.label + ": <aftradius> zero, e nenhuma peca pode ter zero aqui");
    }
  }
}

// --- the document ---------------------------------------------------------------

// Where the markup at `at` that holds free text (a comment, CDATA, a
// processing instruction) ends; npos when none starts there. An '&' there is
// text, not a reference.
std::size_t end_of_free_text(std::string_view xml, std::size_t at) {
  static constexpr std::pair<std::string_view, std::string_view> kFreeText[] = {
      {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
  for (const auto& [open, close] : kFreeText) {
    if (xml.substr(at, open.size()) != open) continue;
    const std::size_t end = xml.find(close, at + open.size());
    // Unclosed: the XML reader says so.
    return end == std::string_view::npos ? xml.size() : end + close.size();
  }
  return std::string_view::npos;
}

// Whether a character reference ("#65", "#x41") names a character the
// reader can hold: never 0, which would cut the text it stands in (a rocket
// name, a number), nor a number beyond Unicode or a surrogate.
bool is_valid_character_reference(std::string_view reference) {
  const bool hex = reference.starts_with("#x");
  const std::string_view digits = reference.substr(hex ? 2 : 1);
  std::uint32_t code = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  return !digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
         code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

void check_reference(std::string_view xml, std::size_t at) {
  const std::string_view rest = xml.substr(at + 1);
  const std::size_t length = std::min(
      rest.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#_.-"),
      rest.size());
  if (length == 0 || length == rest.size() || rest[length] != ';') {
    throw DesignRefused("o XML tem um '&' que nao inicia uma referencia (escreva &amp;), no byte " +
                        std::to_string(at));
  }
  const std::string_view name = rest.substr(0, length);
  const std::string shown =
      "'&" + shown_text(name, 20) + (name.size() > 20 ? "'" : ";'");
  if (name.front() == '#') {
    if (!is_valid_character_reference(name)) {
      throw DesignRefused("o XML usa a referencia " + shown +
                          " a um caractere que o XML nao admite");
    }
  } else if (!is_one_of(name, {"amp", "lt", "gt", "quot", "apos"})) {
    throw DesignRefused("o XML usa a entidade " + shown + ", que um projeto nao usa");
  }
}

// No entity may be declared (no DTD), so the only references a design can
// hold are the five of XML itself and character references.
void refuse_entities(std::string_view xml) {
  if (xml.find("<!DOCTYPE") != std::string_view::npos ||
      xml.find("<!ENTITY") != std::string_view::npos) {
    throw DesignRefused("o XML declara um DTD ou entidades (<!DOCTYPE>/<!ENTITY>), que um "
                        "projeto nao usa");
  }
  // The next '&' and the next '<', each found on its own (a search for one
  // byte is far faster than for either of two, on a file of tens of MB).
  std::size_t ampersand = xml.find('&');
  std::size_t markup = xml.find('<');
  while (ampersand != std::string_view::npos) {
    if (ampersand < markup) {
      check_reference(xml, ampersand);
      ampersand = xml.find('&', ampersand + 1);
      continue;
    }
    const std::size_t end = end_of_free_text(xml, markup);
    const std::size_t after = end == std::string_view::npos ? markup + 1 : end;
    markup = xml.find('<', after);
    if (ampersand < after) ampersand = xml.find('&', after);
  }
}

// Where the tag that opens at `at` ends (its '>', outside quoted attribute
// values); npos when it never does.
std::size_t end_of_tag(std::string_view xml, std::size_t at) {
  char quote = 0;
  for (std::size_t i = at + 1; i < xml.size(); ++i) {
    const char c = xml[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

// Counts elements and nesting before the tree is built: a tree of millions
// of nodes takes seconds and gigabytes for a file a zip shrinks to kilobytes.
void check_markup_bounds(std::string_view xml) {
  std::size_t elements = 0, depth = 0;
  for (std::size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at)) {
    if (const std::size_t end = end_of_free_text(xml, at); end != std::string_view::npos) {
      at = end;
      continue;
    }
    const std::size_t tag_end = end_of_tag(xml, at);
    if (tag_end == std::string_view::npos) return;  // the XML reader says what is wrong
    const char kind = at + 1 < xml.size() ? xml[at + 1] : '\0';
    if (kind == '/') {
      depth -= depth > 0 ? 1 : 0;
    } else if (kind != '!') {
      if (++elements > kMaxDesignElements) {
        throw DesignRefused("o XML tem elementos demais (mais de " +
                            std::to_string(kMaxDesignElements) + "): nao e um projeto real");
      }
      if (xml[tag_end - 1] != '/' && ++depth > kMaxDesignDepth) {
        throw DesignRefused("o XML tem elementos aninhados demais (mais de " +
                            std::to_string(kMaxDesignDepth) + " niveis): nao e um projeto real");
      }
    }
    at = tag_end + 1;
  }
}

std::string parse_status_text(pugi::xml_parse_status status) {
  switch (status) {
    case pugi::status_no_document_element: return "sem elemento raiz";
    case pugi::status_end_element_mismatch: return "elemento fechado por outro nome";
    case pugi::status_unrecognized_tag: return "marca invalida";
    case pugi::status_bad_attribute: return "atributo invalido";
    case pugi::status_bad_pcdata: return "texto invalido";
    case pugi::status_bad_start_element: return "inicio de elemento invalido";
    case pugi::status_bad_end_element: return "fim de elemento invalido";
    case pugi::status_out_of_memory: return "sem memoria";
    default: return "erro de sintaxe";
  }
}

void check_version(pugi::xml_node root, Design& design) {
  const std::string_view version = trimmed(root.attribute("version").value());
  if (version.empty()) throw DesignRefused("<openrocket> sem o atributo version");
  int major = 0, minor = 0;
  const char* end = version.data() + version.size();
  auto [dot, major_error] = std::from_chars(version.data(), end, major);
  bool valid = major_error == std::errc() && dot != end && *dot == '.';
  if (valid) {
    auto [last, minor_error] = std::from_chars(dot + 1, end, minor);
    valid = minor_error == std::errc() && last == end;
  }
  if (!valid || major != 1) {
    throw DesignRefused("versao de documento desconhecida: '" + shown_text(version) +
                        "' (conhecidas: 1.0 a 1.10)");
  }
  if (minor > 10) {
    design.notes.push_back("versao de documento " + shown_text(version) +
                           ", mais nova que as conhecidas (ate 1.10): lida do mesmo modo");
  }
}

// Parses `xml` where it lies (the tree points into it), without a copy of a
// file that may be tens of MB.
Design read_design(std::string& xml, const DesignImportOptions& options) {
  check_markup_bounds(xml);
  refuse_entities(xml);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(
      xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    throw DesignRefused("XML malformado no byte " + std::to_string(parsed.offset) + ": " +
                        parse_status_text(parsed.status));
  }
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "openrocket") {
    throw DesignRefused("nao e um projeto do OpenRocket: o elemento raiz e " + element_text(root) +
                        ", nao <openrocket>");
  }
  Design design;
  check_version(root, design);
  const pugi::xml_node rocket = root.child("rocket");
  if (!rocket) throw DesignRefused("<openrocket>: falta o elemento <rocket>");
  const std::string_view rocket_name = rocket.child_value("name");
  design.case_name = valid_case_name(rocket_name, design.renamed);
  design.shown_name = shown_text(rocket_name);

  std::vector<pugi::xml_node> stages;
  for (const pugi::xml_node stage : rocket.child("subcomponents").children("stage")) {
    stages.push_back(stage);
  }
  if (stages.empty()) throw DesignRefused("<rocket>: nenhum elemento <stage> em <subcomponents>");
  const int count = static_cast<int>(stages.size());
  if (options.lowest_stage < 1 || options.lowest_stage > count) {
    throw DesignRefused("o projeto tem " + std::to_string(count) + " etapa(s): nao ha etapa " +
                        std::to_string(options.lowest_stage));
  }
  // Listed from the top: stage N from the bottom is entry count - N.
  const int kept = count - options.lowest_stage + 1;
  if (count > 1 && options.lowest_stage == 1) {
    design.notes.push_back("projeto de " + std::to_string(count) +
                           " etapas: importadas todas juntas, como um so foguete (--etapa N "
                           "importa da etapa N para cima; 1 e a de baixo)");
  } else if (options.lowest_stage > 1) {
    std::string left_out;
    for (int i = kept; i < count; ++i) {
      left_out += (left_out.empty() ? "" : ", ") +
                  component_label(stages[static_cast<std::size_t>(i)]);
    }
    design.notes.push_back("importadas as etapas " + std::to_string(options.lowest_stage) +
                           " a " + std::to_string(count) + " de " + std::to_string(count) +
                           " (contadas de baixo para cima); ficam de fora: " + left_out);
  }

  for (int i = 0; i < kept; ++i) {
    for (const pugi::xml_node child : stages[static_cast<std::size_t>(i)].child("subcomponents").children()) {
      const std::string_view name = child.name();
      if (is_one_of(name, {"nosecone", "bodytube", "transition"})) {
        read_body_component(child, design);
      } else if (is_one_of(name, {"podset", "parallelstage", "boosterset"})) {
        design.notes.push_back(component_label(child) + ": casulos e propulsores laterais "
                               "ignorados (o caso descreve um so corpo)");
      } else if (!is_inner_component(name) && child.type() == pugi::node_element) {
        design.notes.push_back(component_label(child) + ": componente desconhecido ignorado");
      }
    }
  }
  resolve_automatic_radii(design.segments);
  return design;
}

// --- mapping onto the case --------------------------------------------------------

struct NoseCodes {
  std::int32_t value9 = 2;
  std::optional<std::int32_t> shape;
  std::optional<double> exponent;
};

// Value 9 of a family that runs from a cone (parameter 0) to a full shape
// (parameter 1): the cone below 0.5, the tangent ogive from there; a note
// unless the shape is exactly a cone or (`is_ogive`) a tangent ogive.
std::int32_t cone_or_ogive(double parameter, bool is_ogive, const std::string& note,
                           std::vector<std::string>& notes) {
  if (parameter <= 1e-6) return 3;
  if (is_ogive) return 2;
  const bool ogive = parameter >= 0.5;
  notes.push_back(note + (ogive ? "ogiva tangente" : "cone"));
  return ogive ? 2 : 3;
}

NoseCodes nose_codes(const Segment& nose, std::vector<std::string>& notes) {
  const std::string& shape = nose.shape;
  NoseCodes codes;
  const std::string label = nose.label + ": ";
  if (shape == "conical") {
    codes.value9 = 3;
  } else if (shape == "ellipsoid") {
    codes.value9 = 1;
  } else if (shape == "ogive") {
    const double p = nose.shape_parameter.value_or(1.0);
    codes.value9 = cone_or_ogive(p, p >= 1 - 1e-6, label + "ogiva secante (parametro " +
                                                        number_text(p) + ") tomada como ", notes);
  } else if (shape == "power") {
    const double n = nose.shape_parameter.value_or(0.5);
    if (n < 0 || n > 1) {
      throw DesignRefused(nose.label + ": <shapeparameter> " + number_text(n) +
                          " fora de 0 a 1 para a forma power");
    }
    if (std::abs(n - 0.5) < 1e-9) {
      codes.value9 = 4;
    } else if (std::abs(n - 1) < 1e-9) {
      codes.value9 = 3;
    } else {
      codes.value9 = n < 0.75 ? 4 : 3;
      codes.shape = 7;
      codes.exponent = n;
      notes.push_back(label + "nariz de potencia n = " + number_text(n) +
                      ": nariz = 7 no modelo moderno; o classico usa a forma " +
                      (n < 0.75 ? "4 (paraboloide)" : "3 (cone)"));
    }
  } else if (shape == "parabolic") {
    const double k = nose.shape_parameter.value_or(1.0);
    codes.value9 = cone_or_ogive(k, false, label + "nariz parabolico (K' = " + number_text(k) +
                                               ") tomado como ", notes);
  } else if (shape == "haack") {
    const double c = nose.shape_parameter.value_or(0.0);
    codes.value9 = 2;
    codes.shape = c < 1.0 / 6 ? 5 : 6;
    const bool exact = std::abs(c) < 1e-3 || std::abs(c - 1.0 / 3) < 1e-3;
    notes.push_back(label + "nariz Haack (C = " + number_text(c) + "): nariz = " +
                    std::to_string(*codes.shape) +
                    (*codes.shape == 5 ? " (von Karman)" : " (LV-Haack)") +
                    (exact ? "" : ", o mais proximo") +
                    " no modelo moderno; o classico usa a forma 2 (ogiva tangente)");
  } else {
    throw DesignRefused(nose.label + ": <shape> desconhecida: '" + shown_text(shape) + "'");
  }
  if (nose.flipped) notes.push_back(label + "nariz invertido (isflipped) tomado como nariz");
  return codes;
}

// Tubes of one diameter: their summed length and where the first one is.
struct TubeGroup {
  double diameter = 0;  // metres
  double length = 0;
  std::size_t first_index = 0;
  std::string first_label;
};

double segment_surface(const Segment& s) {
  const double r1 = s.fore_radius.value_or(0), r2 = s.aft_radius.value_or(0);
  return kPi * (r1 + r2) * std::sqrt(s.length * s.length + (r1 - r2) * (r1 - r2));
}

void map_roughness(const Design& design, CaseInput& in, std::vector<std::string>& notes) {
  struct Finish { const char* name; double micrometres; };
  static constexpr Finish kFinishes[] = {
      {"rough", 500},  {"roughunfinished", 250}, {"unfinished", 150},
      {"normal", 60},  {"smooth", 20},           {"optimum", 5},
      {"polished", 2}, {"finishpolished", 0.5},  {"mirror", 0}};
  std::map<std::string, double> areas;
  for (const FinishedArea& surface : design.finishes) {
    const bool known = std::any_of(std::begin(kFinishes), std::end(kFinishes),
                                   [&](const Finish& f) { return surface.finish == f.name; });
    if (!known) {
      notes.push_back(surface.label + ": acabamento desconhecido '" +
                      shown_text(surface.finish) + "' tomado como normal (60 um)");
    }
    areas[known ? surface.finish : "normal"] += surface.area;
  }
  if (areas.empty()) return;
  auto largest = std::max_element(areas.begin(), areas.end(),
                                  [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const Finish& finish : kFinishes) {
    if (largest->first == finish.name) in.extras.roughness_um = finish.micrometres;
  }
  if (areas.size() > 1) {
    std::string list;
    for (const auto& [finish, area] : areas) list += (list.empty() ? "" : ", ") + finish;
    notes.push_back("acabamentos diferentes (" + list + "): rugosidade = " +
                    number_text(*in.extras.roughness_um) + " um, a do acabamento " +
                    largest->first + ", o da maior parte da superficie");
  }
}

// "conjunto 2 de 3: 4 aletas, 1800 mm2": a fin set by its place in the
// design, fore to aft, and its size.
std::string fin_set_place(const Design& design, const FinSet& set) {
  const auto place = &set - design.fin_sets.data() + 1;
  const double square_mm = std::round(set.planform_area() * 1e7) / 10;  // to 0.1 mm2
  return "conjunto " + std::to_string(place) + " de " + std::to_string(design.fin_sets.size()) +
         ": " + std::to_string(set.count) + " aletas, " + number_text(square_mm) + " mm2";
}

void map_fins(Design& design, CaseInput& in, std::vector<std::string>& notes) {
  if (design.fin_sets.empty()) {
    // Zero fins of a nominal size: every fin term is the count times a
    // finite number, where zero chords would divide by zero.
    in.fin_count = 0;
    in.fin_thickness = 1;
    in.fin_root_chord = in.fin_tip_chord = in.fin_span = 10;
    notes.push_back("o projeto nao tem aletas: numero de aletas 0 (medidas de 10 mm so para "
                    "que nenhum termo divida por zero)");
    return;
  }
  auto largest = std::max_element(design.fin_sets.begin(), design.fin_sets.end(),
                                  [](const FinSet& a, const FinSet& b) {
                                    return a.planform_area() < b.planform_area();
                                  });
  const FinSet& fins = *largest;
  for (const FinSet& other : design.fin_sets) {
    if (&other == &fins) continue;
    // Sets of one name are told apart by their place and size.
    const bool same_label = other.label == fins.label;
    notes.push_back(other.label + (same_label ? " (" + fin_set_place(design, other) + ")" : "") +
                    ": outro conjunto de aletas, ignorado: o caso tem um so conjunto, o maior (" +
                    fins.label + (same_label ? ", " + fin_set_place(design, fins) : "") + ")");
  }
  notes.insert(notes.end(), fins.notes.begin(), fins.notes.end());
  in.fin_count = fins.count;
  in.fin_profile = fins.section == FinSection::kSquare ? 0 : 1;
  if (fins.section == FinSection::kAirfoil) in.extras.fin_section = 2;
  in.fin_thickness = millimetres(fins.thickness);
  in.fin_root_chord = millimetres(fins.root);
  in.fin_tip_chord = millimetres(fins.tip);
  in.fin_span = millimetres(fins.span);
  in.fin_sweep_length = millimetres(fins.sweep);
}

void map_lug_and_buttons(const Design& design, CaseInput& in, std::vector<std::string>& notes) {
  if (!design.lugs.empty()) {
    const LaunchLug& lug = design.lugs.front();
    in.lug_flag = 1;
    in.lug_outer_diameter = millimetres(2 * lug.outer_radius);
    in.lug_wall_thickness = millimetres(std::min(lug.thickness, lug.outer_radius));
    in.lug_length = millimetres(lug.length);
    if (lug.count > 1) {
      notes.push_back(lug.label + ": " + std::to_string(lug.count) +
                      " tubos-guia, contado um (o caso tem um so tubo-guia)");
    }
    for (std::size_t i = 1; i < design.lugs.size(); ++i) {
      notes.push_back(design.lugs[i].label + ": outro tubo-guia, ignorado (o caso tem um so)");
    }
  }
  if (!design.rail_buttons.empty()) {
    const RailButton& button = design.rail_buttons.front();
    // A cylinder lying along the body, with the frontal area of one button.
    const double diameter = std::sqrt(4 * button.outer_diameter * button.height / kPi);
    in.estopim_flag = 1;
    in.estopim_diameter = millimetres(diameter);
    in.estopim_length = millimetres(button.outer_diameter);
    std::string note = button.label + ": botao de trilho tomado como estopim de " +
                       mm_text(diameter) + " mm de diametro e " + mm_text(button.outer_diameter) +
                       " mm de comprimento (a area frontal de um botao)";
    int total = 0;
    for (const RailButton& b : design.rail_buttons) total += b.count;
    if (total > 1) note += "; contado um botao de " + std::to_string(total);
    notes.push_back(std::move(note));
  }
}

// The body: nose, then tubes grouped by diameter (the longest group is the
// body, the next the M section), interior transitions as steps, and the
// transitions after the last tube as the tail.
void map_body(const Design& design, CaseInput& in, std::vector<std::string>& notes) {
  const std::vector<Segment>& segments = design.segments;
  if (segments.empty() || segments.front().kind != SegmentKind::kNose) {
    throw DesignRefused("o foguete nao comeca por um nariz: falta <nosecone> no topo da etapa "
                        "de cima");
  }
  const Segment& nose = segments.front();
  const NoseCodes codes = nose_codes(nose, notes);
  in.nose_shape = codes.value9;
  in.extras.nose_shape = codes.shape;
  in.extras.nose_exponent = codes.exponent;
  in.nose_length = millimetres(nose.length);
  in.nose_diameter = millimetres(2 * *nose.aft_radius);

  // Later nose cones are transitions to or from a point.
  std::vector<Segment> rest(segments.begin() + 1, segments.end());
  for (Segment& s : rest) {
    if (s.kind != SegmentKind::kNose) continue;
    notes.push_back(s.label + ": nariz fora da ponta tomado como transicao");
    s.kind = SegmentKind::kTransition;
    s.fore_radius = s.flipped ? s.aft_radius : 0.0;
    if (s.flipped) s.aft_radius = 0.0;
  }

  std::size_t tail_begin = rest.size();
  while (tail_begin > 0 && rest[tail_begin - 1].kind == SegmentKind::kTransition) --tail_begin;
  std::vector<TubeGroup> groups;
  double interior_transitions = 0;
  for (std::size_t i = 0; i < tail_begin; ++i) {
    const Segment& s = rest[i];
    if (s.kind == SegmentKind::kTransition) {
      interior_transitions += s.length;
      if (s.length > 0) {
        notes.push_back(s.label + ": transicao no meio do corpo (" + mm_text(2 * *s.fore_radius) +
                        " -> " + mm_text(2 * *s.aft_radius) + " mm) tomada como degrau; seus " +
                        mm_text(s.length) + " mm entram no comprimento do corpo");
      }
      continue;
    }
    const double diameter = 2 * *s.fore_radius;
    auto group = std::find_if(groups.begin(), groups.end(), [&](const TubeGroup& g) {
      return millimetres(g.diameter) == millimetres(diameter);
    });
    if (group == groups.end()) {
      groups.push_back({diameter, 0, i, s.label});
      group = groups.end() - 1;
    }
    group->length += s.length;
  }
  if (groups.empty()) throw DesignRefused("o foguete nao tem tubo do corpo (<bodytube>)");

  // The longest group is the body; on a tie, the one further aft.
  std::vector<TubeGroup> by_length = groups;
  std::stable_sort(by_length.begin(), by_length.end(), [](const TubeGroup& a, const TubeGroup& b) {
    return a.length > b.length || (a.length == b.length && a.first_index > b.first_index);
  });
  TubeGroup body = by_length[0];
  std::optional<TubeGroup> m_section;
  if (by_length.size() > 1) m_section = by_length[1];
  for (std::size_t g = 2; g < by_length.size(); ++g) {
    const TubeGroup& extra = by_length[g];
    const bool to_body = std::abs(extra.diameter - body.diameter) <=
                         std::abs(extra.diameter - m_section->diameter);
    TubeGroup& into = to_body ? body : *m_section;
    into.length += extra.length;
    notes.push_back(extra.first_label + ": terceiro diametro (" + mm_text(extra.diameter) +
                    " mm, " + mm_text(extra.length) + " mm de tubo) somado ao " +
                    (to_body ? "corpo" : "da secao M") + " (" + mm_text(into.diameter) + " mm)");
  }

  double body_length = body.length + interior_transitions;
  if (rest.size() > tail_begin) {
    double tail_length = 0;
    for (std::size_t i = tail_begin; i < rest.size(); ++i) tail_length += rest[i].length;
    const Segment& first = rest[tail_begin];
    const Segment& last = rest.back();
    const double tail_diameter = 2 * *last.aft_radius;
    body_length += tail_length;
    if (millimetres(tail_diameter) != millimetres(body.diameter)) {
      in.extras.tail_length = millimetres(tail_length);
      in.extras.tail_diameter = millimetres(tail_diameter);
      const std::string tail = tail_length > 0 ? "cauda de " + mm_text(tail_length) +
                                                     " mm de comprimento e " +
                                                     mm_text(tail_diameter) +
                                                     " mm de diametro na base,"
                                               : "degrau na base, de " + mm_text(body.diameter) +
                                                     " para " + mm_text(tail_diameter) + " mm,";
      notes.push_back(first.label + ": " + tail + " em cauda_comprimento e cauda_diametro (so "
                      "o modelo moderno a ve; o classico ve o corpo cilindrico ate a base)");
      if (rest.size() - tail_begin > 1) {
        notes.push_back(std::to_string(rest.size() - tail_begin) +
                        " transicoes na cauda tomadas como um so tronco de cone");
      }
      if (millimetres(2 * *first.fore_radius) != millimetres(body.diameter)) {
        notes.push_back(first.label + ": a cauda comeca em " + mm_text(2 * *first.fore_radius) +
                        " mm, nao no diametro do corpo: tomada a partir do corpo");
      }
    }
  }
  // No model computes a rocket without a body to carry its fins and base.
  if (millimetres(body_length) == 0) {
    throw DesignRefused(body.first_label + ": o corpo tem comprimento zero (os tubos do corpo "
                        "e as transicoes depois do nariz somam 0 mm)");
  }
  in.body_length = millimetres(body_length);
  in.body_diameter = millimetres(body.diameter);
  if (m_section) {
    in.m_section_flag = 1;
    in.m_section_length = millimetres(m_section->length);
    in.m_section_diameter = millimetres(m_section->diameter);
    if (m_section->first_index != 0 && body.first_index < m_section->first_index) {
      notes.push_back(m_section->first_label + ": secao de " + mm_text(m_section->diameter) +
                      " mm depois do corpo tomada como secao M, que o modelo poe entre o nariz "
                      "e o corpo");
    }
  }
}

// The sweep goes past Mach 1, where the classic model has no answer for
// some shapes: said before the user runs it.
void note_classic_limits(const CaseInput& in, std::vector<std::string>& notes) {
  if (in.max_mach < 1) return;
  if (in.nose_shape == 3) {
    notes.push_back("nariz conico: acima de Mach 1 o modelo classico nao tem formula para ele "
                    "(use --modelo moderno, ou --definir mach_max=0.95)");
  }
  if (in.fin_profile == 1 && in.fin_count > 0) {
    notes.push_back("aletas de bordo arredondado (perfil 1): de Mach 1 para cima o modelo "
                    "classico nao as calcula (use --modelo moderno, ou --definir mach_max=0.95)");
  }
}

// Each note once, in the order first said, with " (N vezes)" when said N
// times; past kMaxDesignNotes, one line counts the rest.
std::vector<std::string> collapsed_notes(const std::vector<std::string>& notes) {
  std::vector<std::string> kept;
  std::vector<std::size_t> times;
  std::map<std::string_view, std::size_t> index;
  std::size_t left_out = 0;
  for (const std::string& note : notes) {
    const auto [found, added] = index.try_emplace(note, kept.size());
    if (!added) {
      if (found->second < kept.size()) ++times[found->second];
      continue;
    }
    if (kept.size() == kMaxDesignNotes) {
      found->second = kMaxDesignNotes;  // counted once, whatever its repeats
      ++left_out;
      continue;
    }
    kept.push_back(note);
    times.push_back(1);
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (times[i] > 1) kept[i] += " (" + std::to_string(times[i]) + " vezes)";
  }
  if (left_out > 0) {
    kept.push_back("e mais " + std::to_string(left_out) + " notas diferentes, omitidas");
  }
  return kept;
}

}  // namespace

bool is_design_path(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ending(path.substr(path.size() - 4));
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ending == ".ork";
}

namespace {

// The name and whether a character of it had to be replaced or dropped.
std::string valid_case_name(std::string_view utf8_name, bool& changed) {
  changed = false;
  // Leading blanks are dropped, and the name keeps at most kCaseNameLength
  // characters of 4 bytes at most: a huge name is read no further than that.
  // Anything but blanks beyond would have been cut.
  utf8_name.remove_prefix(std::min(utf8_name.find_first_not_of(' '), utf8_name.size()));
  constexpr std::size_t kBytesRead = 4 * (static_cast<std::size_t>(kCaseNameLength) + 1);
  const bool cut_early = utf8_name.size() > kBytesRead &&
                         utf8_name.find_first_not_of(' ', kBytesRead) != std::string_view::npos;
  utf8_name = utf8_name.substr(0, kBytesRead);
  // Windows-1252 bytes 0x80-0x9F and the characters they stand for.
  static constexpr std::pair<char32_t, unsigned char> kHighControls[] = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
      {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
      {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
      {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
      {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
      {0x017E, 0x9E}, {0x0178, 0x9F}};
  std::string name;
  for (std::size_t i = 0; i < utf8_name.size();) {
    const auto lead = static_cast<unsigned char>(utf8_name[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3
                                       : (lead >> 3) == 30 ? 4 : 0;
    char32_t code = 0xFFFD;
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8_name.size();
    if (valid) {
      code = length == 1 ? lead : lead & (0x7F >> length);
      for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8_name[i + static_cast<std::size_t>(k)]);
        valid = valid && (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3F);
      }
    }
    i += valid ? static_cast<std::size_t>(length) : 1;
    unsigned char byte = '_';
    if (valid && ((code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF))) {
      byte = static_cast<unsigned char>(code);
    } else if (valid) {
      for (const auto& [character, high] : kHighControls) {
        if (character == code) byte = high;
      }
    }
    // Refused in a case name, or in a Windows file name.
    if (std::string_view("/\\:'*?\"<>|").find(static_cast<char>(byte)) != std::string_view::npos) {
      byte = '_';
    }
    if (byte == '_' && code != '_') changed = true;
    name += static_cast<char>(byte);
  }
  name = trimmed_text(name);
  if (name.size() > static_cast<std::size_t>(kCaseNameLength) || cut_early) {
    name.resize(std::min(name.size(), static_cast<std::size_t>(kCaseNameLength)));
    changed = true;
  }
  name = trimmed_text(name);
  if (name.empty()) {
    changed = true;
    return "foguete";
  }
  // A device name (CON, nul.x, COM1, CONIN$) gets a "_" after its stem.
  if (is_windows_device_name(name)) {
    const std::size_t stem_length = trim(std::string_view(name).substr(0, name.find('.'))).size();
    name = name.substr(0, stem_length) + "_" + name.substr(stem_length);
    if (name.size() > static_cast<std::size_t>(kCaseNameLength)) name.resize(kCaseNameLength);
    changed = true;
  }
  return name;
}

}  // namespace

std::string case_name_from_design(std::string_view utf8_name) {
  bool changed = false;
  return valid_case_name(utf8_name, changed);
}

std::string case_name_with_suffix(std::string_view name, std::string_view suffix) {
  const std::size_t room = static_cast<std::size_t>(kCaseNameLength) -
                           std::min(suffix.size(), static_cast<std::size_t>(kCaseNameLength));
  return trimmed_text(name.substr(0, room)) + std::string(suffix.substr(0, kCaseNameLength));
}

ImportedDesign import_design(std::string_view bytes, const DesignImportOptions& options) {
  std::string xml = design_xml(bytes);
  Design design = read_design(xml, options);

  ImportedDesign imported;
  CaseInput& in = imported.in;
  std::vector<std::string>& notes = imported.notes;
  notes = design.notes;

  std::string name = design.case_name;
  if (options.lowest_stage > 1) {
    name = case_name_with_suffix(name, " etapa " + std::to_string(options.lowest_stage));
  }
  std::copy(name.begin(), name.end(), in.case_name.begin());
  if (design.renamed) {
    notes.push_back("nome do foguete '" + design.shown_name + "' escrito como '" +
                    ascii_text(name) + "', um nome de caso valido");
  }
  in.length_unit = 1;
  in.air_temperature_c = kImportAirTemperatureC;
  in.air_pressure_kpa = kImportAirPressureKpa;
  in.body_transition_re = kImportTransitionRe;
  in.fin_transition_re = kImportTransitionRe;
  in.max_mach = kImportMaxMach;
  in.mach_steps = kImportMachSteps;

  for (const Segment& s : design.segments) {
    // The nose's own surface is taken as a cone's, close enough to weigh
    // finishes against each other.
    const double area = s.kind == SegmentKind::kNose
                            ? kPi * *s.aft_radius * std::hypot(*s.aft_radius, s.length)
                            : segment_surface(s);
    design.finishes.push_back({s.finish, area, s.label});
  }
  map_body(design, in, notes);
  map_fins(design, in, notes);
  map_lug_and_buttons(design, in, notes);
  map_roughness(design, in, notes);
  if (options.classic_model_notes) note_classic_limits(in, notes);
  notes = collapsed_notes(notes);
  return imported;
}

}  // namespace arrasto
