#pragma once

#include <QString>
#include <cstdint>

/// Reads the resolution stored in the EXIF block of a JPEG file.
///
/// Only what the program uses is kept: whether an EXIF segment was found and
/// the horizontal and vertical resolutions (the stored fractions rounded, in
/// the file's unit, normally dots per inch; 0 when absent or unreadable). The
/// descriptive tags are not read.
///
/// Every read is checked against the end of the file: a damaged or truncated
/// block ends the reading with what was found so far.
class TExif
{
public:
    TExif() = default;

    bool FValid = false;
    uint32_t FXResolution = 0;
    uint32_t FYResolution = 0;

    /// Nothing happens when the path is not a regular file; otherwise the
    /// fields are cleared and read from the file.
    void ReadFromFile(const QString& FileName);
};
