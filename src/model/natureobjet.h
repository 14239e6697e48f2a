#pragma once

#include <cstdint>

/// The special role of a text or a drawing. Ordinary objects are noNone; the
/// companion programs of the family mark some objects with a role of their
/// own. Stored as its ordinal: a value this program does not name is kept as
/// read and written back unchanged.
enum TNatureObjet : int32_t {
    noNone = 0,
    /// A text hidden by the wiring-diagram program.
    noBZ_TexteInvisible = 1,
};
