/*
 * Exercises the design importer from bytes to finished case. Designs read from the fixture
 * directory or assembled as XML strings go through import_design, bare or wrapped in gzip and zip
 * containers built here in memory, and the tests compare the written case, its fields, the notes
 * or the text of the DesignRefused that comes out. Because the archives are written field by
 * field, a test can make their headers disagree with their contents. Messages are mostly matched
 * by a part of their text, so wording around that part may change freely. The tests keep no state
 * between them and need no particular order.
 */
#include "openrocket/design_import.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "case/case_writer.h"
#include "case/text_field.h"
#include "openrocket/design_fixtures.h"

namespace arrasto {
namespace {

using namespace design_fixtures;

// Splits on '\n' and drops one '\r' before it, so files and case text compare equal whatever their
// line ends. A final line end adds no empty line, and an empty text gives no lines at all, which
// is how an empty .notas file stands for an import without notes.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// --- containers built here: gzip and zip around a design's XML ----------------

std::string deflated(const std::string& data, int window_bits) {
  // The value-initialised stream leaves zalloc, zfree and opaque null, which tells zlib to use its
  // own allocator; deflateInit2 reads them, so they must be set before the call.
  z_stream stream{};
  // window_bits also chooses the wrapper: 16 + MAX_WBITS writes a gzip header and trailer, a
  // negative value writes raw deflate data with neither.
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound is the worst case for this stream's settings, so it is asked after deflateInit2.
  // With that much room a single deflate call with Z_FINISH reaches Z_STREAM_END and no output
  // loop is needed.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32, '\0');
  // zlib's next_in is a pointer to non-const unless ZLIB_CONST is defined; deflate only reads
  // through it, so the cast does not let data change.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // The buffer was sized for the worst case; what lies past total_out is padding and would
  // otherwise end up in the archive. total_out is read before deflateEnd releases the stream.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string gzipped(const std::string& data) { return deflated(data, 16 + MAX_WBITS); }

// Appends the low byte first, the byte order zip headers use. put32 builds on it with the low half
// first, so 0x04034b50 comes out as 50 4B 03 04, the bytes "PK\3\4" that open a local header.
void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// One file of an archive. The claimed values replace the true ones in both the local header and
// the central directory, while the compressed data stays that of `data`; left empty, they are
// computed from `data`.
struct ZipEntry {
  std::string name;
  std::string data;
  // What the headers claim, when a test wants them to lie.
  std::optional<std::uint32_t> claimed_size = std::nullopt;
  std::optional<std::uint32_t> claimed_crc = std::nullopt;
};

// A zip archive of deflated entries, as current versions save a design.
std::string zipped(const std::vector<ZipEntry>& entries) {
  // The two buffers grow side by side, since the central directory repeats every entry's header
  // but has to follow the last entry's data.
  std::string archive, directory;
  for (const ZipEntry& entry : entries) {
    // Zip entries hold raw deflate data, because the sizes and the CRC stand in the zip headers;
    // hence the negative window bits.
    const std::string packed = deflated(entry.data, -MAX_WBITS);
    // The CRC covers the uncompressed bytes. A reader that stops inflating early, as with a
    // claimed size of 10, therefore computes it over fewer bytes and finds a mismatch.
    const auto crc = entry.claimed_crc.value_or(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
              static_cast<uInt>(entry.data.size()))));
    const std::uint32_t size = entry.claimed_size.value_or(static_cast<std::uint32_t>(entry.data.size()));
    // Taken before the local header is appended, so it points at that header's signature; the
    // directory record below stores it.
    const auto offset = static_cast<std::uint32_t>(archive.size());
    // The run of fields that local and directory headers share, in the order both require. Only
    // the size and CRC can be made to lie; the packed size is always the real one, so the next
    // header is still found where it should be.
    auto common = [&](std::string& out) {
      put16(out, 20);  // version needed
      put16(out, 0);   // flags
      put16(out, 8);   // deflate
      put32(out, 0);   // time and date
      put32(out, crc);
      put32(out, static_cast<std::uint32_t>(packed.size()));
      put32(out, size);
      put16(out, static_cast<std::uint32_t>(entry.name.size()));
      put16(out, 0);  // extra
    };
    put32(archive, 0x04034b50);
    common(archive);
    archive += entry.name + packed;
    // A directory record has the version that made it before the shared fields, and the comment,
    // disk, attribute and offset fields after them, ahead of the name.
    put32(directory, 0x02014b50);
    put16(directory, 20);  // made by
    common(directory);
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, 0);  // external attributes
    put32(directory, offset);
    directory += entry.name;
  }
  // Read before the directory is appended, so it is the offset of the first directory record,
  // which the end record must give.
  const auto directory_offset = static_cast<std::uint32_t>(archive.size());
  archive += directory;
  // The end record takes 22 bytes: the signature, two disk numbers, two entry counts, the
  // directory's size and offset, and a comment length of zero. A reader starts from it, so cutting
  // 30 bytes off the archive removes the whole record and the last 8 bytes of the directory.
  put32(archive, 0x06054b50);
  put16(archive, 0);
  put16(archive, 0);
  put16(archive, static_cast<std::uint32_t>(entries.size()));
  put16(archive, static_cast<std::uint32_t>(entries.size()));
  put32(archive, static_cast<std::uint32_t>(directory.size()));
  put32(archive, directory_offset);
  put16(archive, 0);
  return archive;
}

// --- each design file and the case it must give -------------------------------

class DesignFiles : public ::testing::TestWithParam<DesignCase> {};

// The written case, value line by value line, and the notes, line by line.
void expect_case(const ImportedDesign& imported, const DesignCase& c, const std::string& how) {
  // The expected text is named apart from the design, so one design can serve several cases that
  // differ in lowest_stage.
  const std::vector<std::string> expected = lines_of(file_bytes(kDesigns + c.expected + ".txt"));
  const std::vector<std::string> written = lines_of(case_file_text(imported.in));
  // Runs to the longer of the two texts, with "(nada)" standing in for a line one side lacks. A
  // missing or extra line thus fails with its own number instead of being passed over.
  for (std::size_t i = 0; i < std::max(expected.size(), written.size()); ++i) {
    EXPECT_EQ(i < written.size() ? written[i] : "(nada)", i < expected.size() ? expected[i] : "(nada)")
        << how << ", linha " << i + 1;
  }
  EXPECT_EQ(imported.notes, lines_of(file_bytes(kDesigns + c.expected + ".notas"))) << how;
}

// The same XML must give the same case and notes through each container, so nothing about the
// wrapping may leak into the result. The byte order mark variant checks that three bytes before
// the '<' do not stop the file from being recognised as XML.
TEST_P(DesignFiles, GiveTheirCaseInEveryContainer) {
  const DesignCase& c = GetParam();
  const std::string xml = file_bytes(kDesigns + c.design + ".ork");
  // Aggregate initialisation sets lowest_stage alone; classic_model_notes keeps its default of
  // true, so the .notas files include the classic model's notes.
  const DesignImportOptions options{c.lowest_stage};
  expect_case(import_design(xml, options), c, "XML");
  expect_case(import_design("\xEF\xBB\xBF" + xml, options), c, "XML com BOM");
  expect_case(import_design(gzipped(xml), options), c, "gzip");
  // Current versions add decal pictures beside rocket.ork.
  expect_case(import_design(zipped({{"decals/a.png", "\x89PNG"}, {"rocket.ork", xml}}), options),
              c, "zip");
}

// design_case_name makes each test's name from its parameter; googletest accepts only unique names
// of letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Designs, DesignFiles,
                         ::testing::ValuesIn(kDesignCases), design_case_name);

// --- refusals --------------------------------------------------------------------

struct Refusal {
  const char* what;
  std::string bytes;
  const char* message;  // a part of the message
};

// The smallest design these tests rely on being accepted: a nose and one tube. The refusal cases
// damage it in one place, so that the damage is what gets refused.
std::string valid_design() { return design_with(kNose, tube()); }
std::string cut(std::string bytes, std::size_t keep) { return bytes.substr(0, keep); }
// XOR with a value other than zero changes the byte whatever it held, so the corruption cannot
// turn out to be a no-op.
std::string flipped_byte(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
  return bytes;
}

constexpr const char* kNotADesign =
    "nao e um projeto do OpenRocket (nem zip, nem gzip, nem XML)";

// Several cases edit the XML at fixed positions (39, 100, 120) or at the first "0.3" or "<name>R".
// They depend on the text design_with and kNose produce, so a change to those fixtures can move an
// edit to another element and bring out a different message.
std::vector<Refusal> refusals() {
  const std::string zip = zipped({{"rocket.ork", valid_design()}});
  // A gzip file here has a 10-byte header and an 8-byte trailer. Cutting 20 bytes removes the
  // trailer and 12 bytes of compressed data, and flipping byte 12 hits the compressed data rather
  // than the header.
  const std::string gzip = gzipped(valid_design());
  return {
      // Files of other kinds renamed .ork: said to be no design at all,
      // rather than blamed on an entity or a byte of XML.
      {"texto", "isto nao e um projeto", kNotADesign},
      {"PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj <</A&B>>", kNotADesign},
      {"PNG", "\x89PNG\r\n\x1A\n" + std::string(3, '\0') + "\rIHDR&A\x01;", kNotADesign},
      {"vazio", "", "arquivo vazio: nao e um projeto do OpenRocket"},
      {"so brancos", " \r\n\t", kNotADesign},
      {"gzip de texto", gzipped("Notas da turma & do foguete"), "o gzip nao contem XML"},
      {"zip de texto", zipped({{"rocket.ork", "Notas"}}), "a entrada rocket.ork do zip nao e XML"},
      {"outro XML", "<?xml version='1.0'?><html><body/></html>", "o elemento raiz e <html>"},
      {"zip truncado", cut(zip, zip.size() / 2), "zip truncado ou corrompido"},
      {"zip sem diretorio", cut(zip, zip.size() - 30), "zip truncado ou corrompido"},
      {"zip sem rocket.ork", zipped({{"outro.xml", valid_design()}}), "nao contem rocket.ork"},
      {"zip com CRC errado", zipped({{"rocket.ork", valid_design(), std::nullopt, 12345}}),
       "CRC errado"},
      // Inflation stops at the size the headers give; the rest fails its CRC.
      {"zip que mente o tamanho", zipped({{"rocket.ork", valid_design(), 10, std::nullopt}}),
       "CRC errado"},
      {"gzip truncado", cut(gzip, gzip.size() - 20), "gzip truncado"},
      {"gzip corrompido", flipped_byte(gzip, 12), "gzip"},
      {"XML malformado", cut(valid_design(), 120), "XML malformado"},
      {"DTD", "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY a 'b'>]>" + valid_design().substr(39),
       "DTD"},
      {"entidade", design_with(kNose, tube()).replace(100, 0, "&xxe;"), "entidade '&xxe;'"},
      // A '&' that starts no reference is named as such, not as an entity
      // made of the bytes after it.
      {"& solto", design_with(kNose, tube()).replace(100, 0, "a & b"),
       "'&' que nao inicia uma referencia (escreva &amp;)"},
      // The character 0 is no XML character: as text it would cut the name.
      {"caractere 0", design_with(kNose, tube()).replace(
                          design_with(kNose, tube()).find("<name>R"), 7, "<name>R&#0;x"),
       "referencia '&#0;' a um caractere que o XML nao admite"},
      {"caractere 0 em hexadecimal", design_with(kNose, tube()).replace(100, 0, "&#x000;"),
       "referencia '&#x000;' a um caractere que o XML nao admite"},
      {"gzip dentro do zip", zipped({{"rocket.ork", gzipped(valid_design())}}),
       "a entrada rocket.ork do zip esta comprimida com gzip"},
      {"sem versao", cut(valid_design(), 39) + "<openrocket><rocket/></openrocket>",
       "sem o atributo version"},
      {"versao 2", design_with(kNose, tube(), "2.0"), "versao de documento desconhecida"},
      {"sem rocket", "<openrocket version='1.5'><simulations/></openrocket>",
       "falta o elemento <rocket>"},
      {"sem etapa", "<openrocket version='1.5'><rocket><subcomponents/></rocket></openrocket>",
       "nenhum elemento <stage>"},
      {"sem nariz", design_with("", tube()), "falta <nosecone>"},
      {"sem tubo", design_with(kNose, ""), "nao tem tubo do corpo"},
      {"nariz sem comprimento", design_with("<nosecone><name>N</name><shape>ogive</shape>"
                                            "<aftradius>0.02</aftradius></nosecone>", tube()),
       "<nosecone> 'N': falta o elemento <length>"},
      {"comprimento negativo", design_with(kNose, tube()).replace(
                                   design_with(kNose, tube()).find("0.3"), 3, "-0.3"),
       "<bodytube> 'T': <length> negativo"},
      {"raio NaN", design_with(kNose, tube("NaN")), "<radius> nao e finito"},
      {"raio infinito", design_with(kNose, tube("Infinity")), "<radius> nao e finito"},
      {"raio que nao e numero", design_with(kNose, tube("0,02")), "<radius> nao e um numero"},
      {"raio enorme", design_with(kNose, tube("2.0E10")), "<radius> de 2e+10 m: grande demais"},
      {"raio do corpo zero", design_with(kNose, tube("0.0")), "<bodytube> 'T': <radius> zero"},
      {"raio do nariz zero", design_with("<nosecone><name>N</name><length>0.1</length><shape>"
                                         "ogive</shape><aftradius>0</aftradius></nosecone>",
                                         tube()),
       "<nosecone> 'N': <aftradius> zero"},
      // Written to the case as 0.000000 mm, which no run accepts.
      {"raio do corpo abaixo de um nanometro", design_with(kNose, tube("4e-10")),
       "<bodytube> 'T': <radius> de 4e-10 m: menor que um nanometro"},
      {"nariz abaixo de um nanometro", design_with("<nosecone><name>N</name><length>1e-12"
                                                   "</length><shape>ogive</shape><aftradius>"
                                                   "0.02</aftradius></nosecone>", tube()),
       "<nosecone> 'N': <length> de 1e-12 m: menor que um nanometro"},
      {"corpo de comprimento zero", design_with(kNose, tube()).replace(
                                        design_with(kNose, tube()).find("0.3"), 3, "0.0"),
       "<bodytube> 'T': o corpo tem comprimento zero"},
      {"corda na raiz zero", design_with(kNose, tube("0.02", fins("0", "0.03"))),
       "<trapezoidfinset> 'F': <rootchord> zero"},
      {"envergadura zero", design_with(kNose, tube("0.02", fins("0.05", "0.0"))),
       "<trapezoidfinset> 'F': <height> zero"},
      {"raio auto sem vizinho", design_with(kNose, tube("auto")).replace(
                                    design_with(kNose, tube("auto")).find("0.02</aftradius>"), 4,
                                    "auto"),
       "raio automatico (auto) sem valor"},
      {"forma desconhecida", design_with("<nosecone><name>N</name><length>0.1</length><shape>"
                                         "bala</shape><aftradius>0.02</aftradius></nosecone>",
                                         tube()),
       "<shape> desconhecida: 'bala'"},
  };
}

// Reaching ADD_FAILURE means the input was imported. Only DesignRefused is caught, so an exception
// of another type ends the test as a failure: bad input has to surface as a refusal, not as a
// parser's or a library's own error.
TEST(DesignRefusals, EachBadInputIsRefusedWithItsReason) {
  for (const Refusal& refusal : refusals()) {
    try {
      import_design(refusal.bytes);
      ADD_FAILURE() << refusal.what << ": importado";
    } catch (const DesignRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find(refusal.message), std::string::npos)
          << refusal.what << ": " << refused.what();
    }
  }
}

// Stages count from 1, so for this two-stage design 3 lies above the top and 0 below the bottom.
// Both are refused rather than brought into range.
TEST(DesignRefusals, AStageBeyondTheDesignIsRefused) {
  const std::string xml = file_bytes(kDesigns + "duas_etapas.ork");
  EXPECT_THROW(import_design(xml, {3}), DesignRefused);
  EXPECT_THROW(import_design(xml, {0}), DesignRefused);
}

// An entry inflates in pieces and stops at the limit, whatever its header
// claims: a small archive never becomes a large allocation.
TEST(DesignContainers, InflationStopsAtTheLimit) {
  // 3 MiB of zeros against a limit of 1 MiB. Deflate shrinks such data by roughly a thousand to
  // one, to a few kilobytes, which is why the archives stay under the 20000 bytes checked below
  // although their contents pass the limit.
  const std::string zeros(std::size_t{3} << 20, '\0');
  const std::size_t limit = std::size_t{1} << 20;
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } bombs[] = {
      {"zip", zipped({{"rocket.ork", zeros}}), "passa de 1 MiB"},
      // Told in the headers to be small: minizip inflates no more than that.
      {"zip que mente", zipped({{"rocket.ork", zeros, 100, std::nullopt}}), "CRC errado"},
      {"gzip", gzipped(zeros), "passa de 1 MiB"},
  };
  for (const auto& [what, bytes, message] : bombs) {
    EXPECT_LT(bytes.size(), 20000u) << what;
    try {
      // Calls the container layer directly, because it takes the limit as an argument and a small
      // one keeps the test fast.
      design_xml(bytes, limit);
      ADD_FAILURE() << what << ": aceito";
    } catch (const DesignRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find(message), std::string::npos)
          << what << ": " << refused.what();
    }
  }
  // A text of exactly the limit is still accepted: one '<' and limit - 1 letters. The '<' is there
  // because a gzip whose content does not look like XML is refused, and the text need not be well
  // formed since design_xml only unwraps it.
  EXPECT_EQ(design_xml(gzipped("<" + std::string(limit - 1, 'x')), limit).size(), limit);
}

// Comments and CDATA hold any text, '&' too; character references keep a
// name whole.
TEST(DesignXml, CommentsCdataAndCharacterReferencesRead) {
  // The element each variant replaces in the valid design. Should the fixture's rocket name
  // change, find returns npos and replace throws std::out_of_range outside the try, so the test
  // fails loudly rather than checking an unedited design.
  const std::string name_at = "<name>R</name>";
  const struct {
    const char* what;
    std::string name;
    std::string case_name;
  } names[] = {
      {"comentario", "<name>R<!-- asas & aletas --></name>", "R"},
      {"CDATA", "<name><![CDATA[P&D]]></name>", "P&D"},
      {"referencias", "<name>A&amp;B &#65;&#x42;</name>", "A&B AB"},
  };
  for (const auto& [what, name, case_name] : names) {
    std::string xml = valid_design();
    xml.replace(xml.find(name_at), name_at.size(), name);
    try {
      const ImportedDesign imported = import_design(xml);
      EXPECT_EQ(trimmed_text({imported.in.case_name.data(), imported.in.case_name.size()}),
                case_name) << what;
    } catch (const DesignRefused& refused) {
      ADD_FAILURE() << what << ": " << refused.what();
    }
  }
}

// "auto" radii take their neighbour's, however long the chain, in either
// direction.
TEST(DesignXml, ChainsOfAutomaticRadiiResolve) {
  // With the nose on auto as well, the only number in the first design is the last tube's 0.025 m,
  // which has to travel forward through four tubes to the nose.
  const std::string auto_nose = "<nosecone><name>N</name><length>0.1</length><shape>ogive"
                                "</shape><aftradius>auto</aftradius></nosecone>";
  std::string tubes;
  for (int i = 0; i < 4; ++i) tubes += tube("auto");
  // A radius of 0.025 m gives a diameter of 50 mm, and five tubes of 0.3 m give a body of 1500 mm.
  const ImportedDesign backwards = import_design(design_with(auto_nose, tubes + tube("0.025")));
  EXPECT_EQ(backwards.in.nose_diameter, 50);
  EXPECT_EQ(backwards.in.body_diameter, 50);
  EXPECT_EQ(backwards.in.body_length, 1500);
  // The other direction: the nose's 0.02 m is the only number, and it passes back through all four
  // tubes to give 40 mm.
  const ImportedDesign forwards = import_design(design_with(kNose, tubes));
  EXPECT_EQ(forwards.in.body_diameter, 40);
}

// --- bounded work ------------------------------------------------------------------

// A stage holding `count` copies of `part`.
std::string stage_of(const std::string& part, std::size_t count) {
  // The copies go after a tube, because a design without one is refused for that reason first.
  // Reserving matters at half a million copies, where repeated growth would copy megabytes over
  // and over.
  std::string parts;
  parts.reserve(part.size() * count);
  for (std::size_t i = 0; i < count; ++i) parts += part;
  return design_with(kNose, tube() + parts);
}

// Elements and nesting past what any design holds are refused before the
// tree is built; up to the bound the design imports.
TEST(DesignBounds, ElementsAndNestingAreBounded) {
  // Leaves 40 elements for the root, rocket, stage, nose and tube with their children, so 499960
  // copies of an unknown element stay within the bound.
  const std::size_t spare = kMaxDesignElements - 40;  // room for the design's own
  EXPECT_NO_THROW(import_design(stage_of("<x/>", spare)));
  // The attributes hold '>' and "/>" inside quotes, which must not be taken for the end of a tag.
  // The nested case joins two whole designs and so is not well formed; that it is refused for its
  // depth shows the check comes before the parser.
  const struct {
    const char* what;
    std::string xml;
    const char* message;
  } refused[] = {
      {"elementos vazios", stage_of("<x/>", kMaxDesignElements), "elementos demais"},
      {"elementos com atributos", stage_of("<x a='>' b=\"/>\"></x>", kMaxDesignElements),
       "elementos demais"},
      {"aninhados", stage_of("<x>", kMaxDesignDepth) + stage_of("</x>", kMaxDesignDepth),
       "aninhados demais"},
  };
  for (const auto& [what, xml, message] : refused) {
    try {
      import_design(xml);
      ADD_FAILURE() << what << ": importado";
    } catch (const DesignRefused& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(message), std::string::npos)
          << what << ": " << refusal.what();
    }
  }
  // Nesting just inside the bound reads.
  const std::size_t inner = kMaxDesignDepth - 10;
  // Starts as three blanks per level, each then overwritten by one "<y>"; the closing tags are
  // appended after them, so this XML is well formed and can be read to the end.
  std::string nested(inner * 3, ' ');
  for (std::size_t i = 0; i < inner; ++i) nested.replace(i * 3, 3, "<y>");
  for (std::size_t i = 0; i < inner; ++i) nested += "</y>";
  EXPECT_NO_THROW(import_design(design_with(kNose, tube() + nested)));
}

// A note said many times is said once, with its count; many different notes
// end in one line that counts the rest; names are cut before they enter one.
TEST(DesignBounds, NotesAreCollapsedCountedAndShort) {
  // Five equal components must leave a single line ending in "(5 vezes)". The line is compared
  // whole, so neither five separate notes nor a line without its count would pass.
  const ImportedDesign repeated = import_design(stage_of("<foo/>", 5));
  EXPECT_EQ(std::count(repeated.notes.begin(), repeated.notes.end(),
                       "<foo>: componente desconhecido ignorado (5 vezes)"), 1)
      << ::testing::PrintToString(repeated.notes);

  // 250 distinct element names give 250 distinct notes, which cannot collapse into one. The list
  // must stop at 200 notes and one closing line, 201 in all.
  std::string different;
  for (std::size_t i = 0; i < kMaxDesignNotes + 50; ++i) {
    different += "<p" + std::to_string(i) + "/>";
  }
  const ImportedDesign many = import_design(design_with(kNose, tube() + different));
  EXPECT_EQ(many.notes.size(), kMaxDesignNotes + 1);
  EXPECT_TRUE(many.notes.back().starts_with("e mais ")) << many.notes.back();

  // A megabyte of text wherever the design's own text enters a message.
  const std::string megabyte(1 << 20, 'M');
  const std::string long_shape = "<nosecone><name>N</name><length>0.1</length><shape>" +
                                 megabyte + "</shape><aftradius>0.02</aftradius></nosecone>";
  // Inserts the element just after the opening tag, whose length is the insertion point; this
  // works as long as the text from fins begins with exactly "<trapezoidfinset>".
  const std::string long_section =
      fins("0.05", "0.03").insert(std::string("<trapezoidfinset>").size(),
                                  "<crosssection>" + megabyte + "</crosssection>");
  // An unknown shape, an unknown cross section and an unreadable version: three refusals that
  // quote the design's own text. The failure output is cut as well, so a broken bound does not
  // print a megabyte.
  for (const std::string& xml : {design_with(long_shape, tube()),
                                 design_with(kNose, tube("0.02", long_section)),
                                 design_with(kNose, tube(), "2" + megabyte)}) {
    try {
      import_design(xml);
      ADD_FAILURE() << "importado";
    } catch (const DesignRefused& refusal) {
      EXPECT_LT(std::string(refusal.what()).size(), 200u) << std::string(refusal.what()).substr(0, 200);
    }
  }
  // These three import rather than being refused, and the long text may only reach their notes.
  // The version is a megabyte of digits that still amounts to 1.0 as a number, unlike the one
  // above that starts with 2 and goes on in letters.
  std::string long_name = valid_design();
  long_name.replace(long_name.find("<name>R"), 7, "<name>/" + megabyte);
  const std::string long_finish = "<bodytube><name>T</name><length>0.3</length><radius>0.02"
                                  "</radius><finish>" + megabyte + "</finish></bodytube>";
  for (const std::string& xml : {long_name, design_with(kNose, long_finish),
                                 design_with(kNose, tube(), "1.00" + std::string(1 << 20, '0') + "11")}) {
    const ImportedDesign imported = import_design(xml);
    // Without a note the loop below would check nothing and pass.
    EXPECT_FALSE(imported.notes.empty());
    for (const std::string& note : imported.notes) {
      EXPECT_LT(note.size(), 300u) << note.substr(0, 300);
    }
  }
}

// --- notes ---------------------------------------------------------------------

bool has_note_with(const ImportedDesign& imported, const std::string& part) {
  return std::any_of(imported.notes.begin(), imported.notes.end(),
                     [&](const std::string& n) { return n.find(part) != std::string::npos; });
}

// Two fin sets of one name: the note tells the one left out from the one
// kept by their place in the design and their size.
TEST(DesignNotes, FinSetsOfOneNameAreToldApart) {
  // The sizes in the note are the area of all three fins. With a tip chord of 20 mm the forward
  // set has 3 x (40 + 20) / 2 x 20 = 1800 mm2 and the aft one 3 x (50 + 20) / 2 x 30 = 3150 mm2.
  // The larger set comes second in the design, so keeping the first one met would fail here.
  const std::string aft = "<bodytube><name>B</name><length>0.2</length><radius>0.02</radius>"
                          "<subcomponents>" + fins("0.05", "0.03") + "</subcomponents></bodytube>";
  const ImportedDesign imported =
      import_design(design_with(kNose, tube("0.02", fins("0.04", "0.02")) + aft));
  EXPECT_TRUE(has_note_with(
      imported, "<trapezoidfinset> 'F' (conjunto 1 de 2: 3 aletas, 1800 mm2): outro conjunto "
                "de aletas, ignorado: o caso tem um so conjunto, o maior (<trapezoidfinset> "
                "'F', conjunto 2 de 2: 3 aletas, 3150 mm2)"))
      << ::testing::PrintToString(imported.notes);
  EXPECT_EQ(imported.in.fin_root_chord, 50);
}

// The classic model's limits are said only where that model runs.
TEST(DesignNotes, TheClassicModelsLimitsOnlyWhereItRuns) {
  // One design that meets both classic limits at once, rounded fins and a cone nose, so a single
  // import shows both notes.
  const std::string rounded = fins("0.05", "0.03").insert(
      std::string("<trapezoidfinset>").size(), "<crosssection>rounded</crosssection>");
  const std::string cone = "<nosecone><name>N</name><length>0.1</length><shape>conical</shape>"
                           "<aftradius>0.02</aftradius></nosecone>";
  const std::string xml = design_with(cone, tube("0.02", rounded));
  const ImportedDesign classic = import_design(xml);
  EXPECT_TRUE(has_note_with(classic, "aletas de bordo arredondado (perfil 1)"));
  EXPECT_TRUE(has_note_with(classic, "nariz conico: acima de Mach 1"));
  DesignImportOptions modern;
  modern.classic_model_notes = false;
  const ImportedDesign only_modern = import_design(xml, modern);
  EXPECT_FALSE(has_note_with(only_modern, "modelo classico nao"))
      << ::testing::PrintToString(only_modern.notes);
  // The option may change the notes only; the case itself must stay the same to the byte.
  EXPECT_EQ(case_file_text(only_modern.in), case_file_text(classic.in));
}

// A nose or body of zero length is refused, but a transition of zero length is valid and marks an
// abrupt change of diameter. The 40 mm tube stays the body with its own 300 mm, and the 30 mm tube
// behind the step fills the m_section fields with its 100 mm.
TEST(DesignContainers, ATransitionOfZeroLengthInsideTheBodyIsAStep) {
  const std::string step =
      "<transition><name>D</name><length>0.0</length><shape>conical</shape>"
      "<foreradius>0.02</foreradius><aftradius>0.015</aftradius></transition>";
  const std::string narrow = "<bodytube><name>U</name><length>0.1</length><radius>0.015"
                             "</radius></bodytube>";
  const ImportedDesign imported = import_design(design_with(kNose, tube() + step + narrow));
  EXPECT_EQ(imported.in.body_diameter, 40);
  EXPECT_EQ(imported.in.body_length, 300);
  EXPECT_EQ(imported.in.m_section_flag, 1);
  EXPECT_EQ(imported.in.m_section_diameter, 30);
  EXPECT_EQ(imported.in.m_section_length, 100);
}

// --- nose shapes -------------------------------------------------------------------

TEST(DesignNoses, EachShapeAndParameterGivesItsCodes) {
  const struct {
    const char* shape;
    const char* parameter;  // empty: no <shapeparameter>
    // The code expected in the case's nose_shape, present for every nose. Shapes that it cannot
    // express, such as haack, get the nearest code here and their own in the optional value below.
    std::int32_t value9;
    // Expected in extras.nose_shape; empty where the basic code is enough. A power nose of 0.5 is
    // exactly code 4 and needs nothing more, while 0.25 keeps 4 and adds 7 with its exponent.
    std::optional<std::int32_t> nariz;
    std::optional<double> exponent;
    // Whether a note on the nose is expected. An ogive of 1.0 or 0.0 maps exactly to code 2 or 3
    // and gives none; 0.6 goes to 2 and 0.3 to 3 as approximations, and both are noted.
    bool noted;
  } noses[] = {
      {"ogive", "1.0", 2, {}, {}, false},     {"ogive", "", 2, {}, {}, false},
      {"ogive", "0.6", 2, {}, {}, true},      {"ogive", "0.3", 3, {}, {}, true},
      {"ogive", "0.0", 3, {}, {}, false},     {"conical", "", 3, {}, {}, false},
      {"ellipsoid", "", 1, {}, {}, false},    {"power", "0.5", 4, {}, {}, false},
      {"power", "1.0", 3, {}, {}, false},     {"power", "0.25", 4, 7, 0.25, true},
      {"power", "0.8", 3, 7, 0.8, true},      {"parabolic", "0.0", 3, {}, {}, false},
      {"parabolic", "1.0", 2, {}, {}, true},  {"parabolic", "0.25", 3, {}, {}, true},
      {"haack", "0.0", 2, 5, {}, true},       {"haack", "0.3333333333333333", 2, 6, {}, true},
      {"haack", "", 2, 5, {}, true},
  };
  for (const auto& nose : noses) {
    // Tests the first character, so an empty string leaves the element out. This exercises the
    // default: an ogive without a parameter is read like 1.0 and a haack nose like 0.0.
    const std::string parameter =
        *nose.parameter ? std::string("<shapeparameter>") + nose.parameter + "</shapeparameter>" : "";
    const ImportedDesign imported = import_design(design_with(
        "<nosecone><name>N</name><length>0.1</length><shape>" + std::string(nose.shape) +
            "</shape>" + parameter + "<aftradius>0.02</aftradius></nosecone>",
        tube()));
    const std::string what = std::string(nose.shape) + " " + nose.parameter;
    EXPECT_EQ(imported.in.nose_shape, nose.value9) << what;
    EXPECT_EQ(imported.in.extras.nose_shape, nose.nariz) << what;
    EXPECT_EQ(imported.in.extras.nose_exponent, nose.exponent) << what;
    // Counts only notes that begin with the element's tag. A conical nose is expected unnoted here
    // even though the classic model has its own remark about cones, which opens differently.
    const bool noted = std::any_of(imported.notes.begin(), imported.notes.end(),
                                   [](const std::string& n) { return n.starts_with("<nosecone>"); });
    EXPECT_EQ(noted, nose.noted) << what;
  }
  // A power exponent above 1 is refused, not clamped to 1.
  EXPECT_THROW(import_design(design_with("<nosecone><name>N</name><length>0.1</length><shape>"
                                         "power</shape><shapeparameter>1.5</shapeparameter>"
                                         "<aftradius>0.02</aftradius></nosecone>",
                                         tube())),
               DesignRefused);
}

// --- case names ------------------------------------------------------------------

TEST(DesignNames, BecomeCaseNamesTheProgramRuns) {
  // The underscore for a device name goes after the part before the first dot, ahead of any blank
  // there, so "nul.x" becomes "nul_.x". The 100-character limit counts converted characters: 99
  // letters and a two-byte UTF-8 e-acute fit exactly. In the literals an 'a' after a hex escape is
  // written \x61, because the escape would otherwise take the letter as a further hex digit.
  const struct {
    std::string rocket;
    std::string name;
  } names[] = {
      {"Foguete 1", "Foguete 1"},
      {"a/b\\c:d'e", "a_b_c_d_e"},
      {"x*y?z\"<w>|v", "x_y_z__w__v"},
      {"CON", "CON_"},
      {"nul.x", "nul_.x"},
      {"Com1", "Com1_"},
      {"COM10", "COM10"},
      {"CONIN$", "CONIN$_"},
      {"conout$.txt", "conout$_.txt"},
      {"Nul .x", "Nul_ .x"},
      {"COM\xC2\xB9", "COM\xB9_"},  // a superscript 1, also a port for Windows
      {"  ", "foguete"},
      {"", "foguete"},
      {"A\xC3\xA7\x61\xC3\xAD", "A\xE7\x61\xED"},    // Açaí in Windows-1252
      {"\xE2\x82\xAC 5", "\x80 5"},                   // the euro sign
      {"\xE6\x97\xA5\xE6\x9C\xAC", "__"},             // not in Windows-1252
      {"tab\there", "tab_here"},
      {"bad\xFF", "bad_"},
      {std::string(150, 'z'), std::string(100, 'z')},
      // Read no further than a name can hold, with the same outcome.
      {std::string(1000, ' ') + "a" + std::string(1000, ' '), "a"},
      {"a" + std::string(1000, ' ') + "b", "a"},
      {std::string(99, 'z') + "\xC3\xA9" + std::string(1 << 20, '\xFF'), std::string(99, 'z') + "\xE9"},
  };
  for (const auto& [rocket, name] : names) {
    EXPECT_EQ(case_name_from_design(rocket), name) << rocket;
  }
}

// The suffix that tells two cases of one rocket apart survives any name.
TEST(DesignNames, ASuffixIsNeverCut) {
  // " (12)" takes 5 of the 100 characters, so a name of 100 letters keeps 95 of them. A name that
  // fits together with its suffix is left whole.
  const struct {
    std::string name;
    std::string suffix;
    std::string named;
  } names[] = {
      {"Foguete", " etapa 2", "Foguete etapa 2"},
      {std::string(100, 'z'), " (12)", std::string(95, 'z') + " (12)"},
      // The cut leaves no blank before the suffix's own.
      {std::string(92, 'z') + "  ab", " etapa 3", std::string(92, 'z') + " etapa 3"},
  };
  for (const auto& [name, suffix, named] : names) {
    EXPECT_EQ(case_name_with_suffix(name, suffix), named) << name;
  }
  const std::string xml = file_bytes(kDesigns + "duas_etapas.ork");
  const auto name_of = [](const ImportedDesign& imported) {
    return std::string(imported.in.case_name.data(), imported.in.case_name.size());
  };
  // Starting at stage 2 adds the suffix, while stage 1 is the whole stack and keeps the plain
  // name. \xE1 is the Windows-1252 byte for a-acute, showing the name was converted from UTF-8.
  EXPECT_EQ(trimmed_text(name_of(import_design(xml, {2}))), "Dois est\xE1gios etapa 2");
  EXPECT_EQ(trimmed_text(name_of(import_design(xml, {1}))), "Dois est\xE1gios");
}

// Only the last extension counts, in either letter case, and the dot is part of it: a file called
// just "ork" is no design.
TEST(DesignNames, DesignPathsEndInOrk) {
  EXPECT_TRUE(is_design_path("a/b/foguete.ork"));
  EXPECT_TRUE(is_design_path("FOGUETE.ORK"));
  EXPECT_FALSE(is_design_path("foguete.ork.txt"));
  EXPECT_FALSE(is_design_path("ork"));
}

}  // namespace
}  // namespace arrasto
