#include "openrocket/design_container.h"

#include <algorithm>
#include <cstring>

#include <unzip.h>
#include <zlib.h>

namespace arrasto {
namespace {

constexpr std::size_t kChunk = std::size_t{1} << 16;
constexpr std::string_view kZipEntryName = "rocket.ork";

bool starts_with_bytes(std::string_view bytes, std::string_view magic) {
  return bytes.substr(0, magic.size()) == magic;
}

[[noreturn]] void too_large(std::size_t limit) {
  throw DesignRefused("o projeto descomprimido passa de " + std::to_string(limit >> 20) +
                      " MiB (limite contra bombas de compressao)");
}

// --- gzip --------------------------------------------------------------------

std::string inflate_gzip(std::string_view bytes, std::size_t limit) {
  z_stream stream{};
  // 16 + window bits: a gzip header and trailer around the deflate data.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    throw DesignRefused("o zlib nao pode ser iniciado para o arquivo gzip");
  }
  std::string xml;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size(), UINT32_MAX));
  int result = Z_OK;
  char chunk[kChunk];
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof chunk - stream.avail_out;
    if (xml.size() + produced > limit) {
      inflateEnd(&stream);
      too_large(limit);
    }
    xml.append(chunk, produced);
    // No progress and no more input: the stream ends before its end.
    if (result == Z_BUF_ERROR || (result == Z_OK && stream.avail_in == 0 && produced == 0)) break;
  }
  inflateEnd(&stream);
  if (result != Z_STREAM_END) {
    throw DesignRefused(result == Z_DATA_ERROR
                            ? "arquivo gzip corrompido (dados comprimidos invalidos ou CRC errado)"
                            : "arquivo gzip truncado: termina antes do fim dos dados");
  }
  return xml;
}

// --- zip -----------------------------------------------------------------------

// The archive in memory, seen by minizip through its file functions.
struct MemoryArchive {
  std::string_view bytes;
  std::size_t position = 0;
};

voidpf ZCALLBACK memory_open(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK memory_read(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* archive = static_cast<MemoryArchive*>(stream);
  const std::size_t left = archive->bytes.size() - archive->position;
  const std::size_t count = std::min<std::size_t>(size, left);
  std::memcpy(buffer, archive->bytes.data() + archive->position, count);
  archive->position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK memory_write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK memory_tell(voidpf, voidpf stream) {
  return static_cast<MemoryArchive*>(stream)->position;
}

long ZCALLBACK memory_seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* archive = static_cast<MemoryArchive*>(stream);
  const ZPOS64_T size = archive->bytes.size();
  ZPOS64_T base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = archive->position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = size;
  if (offset > size || base > size - offset) return -1;
  archive->position = static_cast<std::size_t>(base + offset);
  return 0;
}

int ZCALLBACK memory_close(voidpf, voidpf) { return 0; }
int ZCALLBACK memory_error(voidpf, voidpf) { return 0; }

class OpenArchive {
 public:
  explicit OpenArchive(MemoryArchive& archive) {
    zlib_filefunc64_def functions{memory_open, memory_read,  memory_write, memory_tell,
                                  memory_seek, memory_close, memory_error, &archive};
    file_ = unzOpen2_64("rocket.ork", &functions);
  }
  ~OpenArchive() {
    if (file_ != nullptr) unzClose(file_);
  }
  OpenArchive(const OpenArchive&) = delete;
  OpenArchive& operator=(const OpenArchive&) = delete;
  unzFile get() const { return file_; }

 private:
  unzFile file_ = nullptr;
};

std::string inflate_zip_entry(std::string_view bytes, std::size_t limit) {
  MemoryArchive archive{bytes};
  OpenArchive zip(archive);
  if (zip.get() == nullptr) {
    throw DesignRefused("arquivo zip truncado ou corrompido: o diretorio central nao se le");
  }
  if (unzLocateFile(zip.get(), std::string(kZipEntryName).c_str(), 1) != UNZ_OK) {
    throw DesignRefused("o arquivo zip nao contem rocket.ork: nao e um projeto do OpenRocket");
  }
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    throw DesignRefused("arquivo zip corrompido: a entrada rocket.ork nao se le");
  }
  if (info.flag & 1) throw DesignRefused("a entrada rocket.ork do zip esta cifrada");
  if (info.uncompressed_size > limit) too_large(limit);
  if (unzOpenCurrentFile(zip.get()) != UNZ_OK) {
    throw DesignRefused("arquivo zip corrompido: a entrada rocket.ork nao se abre "
                        "(compressao desconhecida ou cabecalho invalido)");
  }
  std::string xml;
  char chunk[kChunk];
  int count = 0;
  while ((count = unzReadCurrentFile(zip.get(), chunk, sizeof chunk)) > 0) {
    if (xml.size() + static_cast<std::size_t>(count) > limit) {
      unzCloseCurrentFile(zip.get());
      too_large(limit);
    }
    xml.append(chunk, static_cast<std::size_t>(count));
  }
  const int closed = unzCloseCurrentFile(zip.get());
  if (count < 0) {
    throw DesignRefused("arquivo zip truncado ou corrompido: a entrada rocket.ork nao "
                        "se descomprime ate o fim");
  }
  if (closed == UNZ_CRCERROR) {
    throw DesignRefused("arquivo zip corrompido: CRC errado na entrada rocket.ork");
  }
  if (closed != UNZ_OK || xml.size() != info.uncompressed_size) {
    throw DesignRefused("arquivo zip truncado ou corrompido: a entrada rocket.ork nao "
                        "tem o tamanho anunciado");
  }
  return xml;
}

// --- what the container holds ----------------------------------------------------

// Whether `text` can be an XML document: after a byte-order mark and white
// space, a design's XML opens with "<" (its declaration or its root). Other
// files renamed .ork (a PDF, a picture, notes) are told apart here, before
// the XML reader blames one of their bytes.
bool looks_like_xml(std::string_view text) {
  if (starts_with_bytes(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] == '<';
}

std::string checked_xml(std::string xml, const char* not_xml) {
  if (!looks_like_xml(xml)) throw DesignRefused(not_xml);
  return xml;
}

}  // namespace

std::string design_xml(std::string_view bytes, std::size_t limit) {
  if (starts_with_bytes(bytes, "PK\x03\x04") || starts_with_bytes(bytes, "PK\x05\x06")) {
    std::string entry = inflate_zip_entry(bytes, limit);
    if (starts_with_bytes(entry, "\x1f\x8b")) {
      throw DesignRefused("a entrada rocket.ork do zip esta comprimida com gzip dentro do zip, "
                          "o que o OpenRocket nao grava");
    }
    return checked_xml(std::move(entry),
                       "a entrada rocket.ork do zip nao e XML: nao e um projeto do OpenRocket");
  }
  if (starts_with_bytes(bytes, "\x1f\x8b")) {
    return checked_xml(inflate_gzip(bytes, limit),
                       "o gzip nao contem XML: nao e um projeto do OpenRocket");
  }
  if (bytes.empty()) throw DesignRefused("arquivo vazio: nao e um projeto do OpenRocket");
  if (bytes.size() > limit) too_large(limit);
  return checked_xml(std::string(bytes),
                     "nao e um projeto do OpenRocket (nem zip, nem gzip, nem XML)");
}

}  // namespace arrasto
