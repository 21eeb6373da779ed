// The containers a rocket design file comes in: a zip archive holding
// rocket.ork (current versions), a gzip stream, or the XML itself (older
// versions). Works on bytes in memory, so that a page or a fuzzer can hand
// over a file's contents without a file.
#ifndef ARRASTO_OPENROCKET_DESIGN_CONTAINER_H_
#define ARRASTO_OPENROCKET_DESIGN_CONTAINER_H_

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace arrasto {

// The exit status of a design that cannot be imported.
inline constexpr int kDesignRefusedStatus = 5;

// The most bytes a design's XML may inflate to: a real design with its saved
// simulations takes a few megabytes; an archive that inflates beyond this is
// refused as a zip bomb rather than filling the memory.
inline constexpr std::size_t kMaxDesignXmlBytes = std::size_t{64} << 20;

// Why a design cannot be imported: one Portuguese line (ASCII) naming the
// element or the problem, without a line end.
class DesignRefused : public std::runtime_error {
 public:
  explicit DesignRefused(const std::string& message) : std::runtime_error(message) {}
};

// The XML text of a design file's bytes, whatever its container. Throws
// DesignRefused for a truncated or damaged archive, a zip without
// rocket.ork, or an entry that inflates beyond `limit` bytes.
std::string design_xml(std::string_view bytes, std::size_t limit = kMaxDesignXmlBytes);

}  // namespace arrasto

#endif  // ARRASTO_OPENROCKET_DESIGN_CONTAINER_H_
