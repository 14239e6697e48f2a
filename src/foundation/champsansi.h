#pragma once

#include <QStringList>

/// The fields of lines of one of the program's text files (between the
/// separators "·" and "¤") that Windows-1252 cannot hold whole, each once, in
/// the order met: the file gets "?" for each character the code page lacks.
QStringList ChampsNonRepresentablesEnAnsi(const QStringList& lignes);
