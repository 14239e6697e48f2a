#pragma once

#include <cstdint>

/// The special role of a text or a drawing. Ordinary objects are noNone; the
/// other values mark objects that the companion programs give a role of their
/// own. Stored as its ordinal; a value read from a file keeps its low byte, so
/// a role this program does not know is written back unchanged.
enum TNatureObjet : uint8_t { noNone = 0 };
