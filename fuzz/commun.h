#pragma once

// What the fuzz targets share: turning the input into the line list a reader
// takes, the rule that a reader ends only with its own file error, and the
// comparison of two line lists that aborts on the first difference.
//
// The readers need no window and no font database: a target makes the one
// application object Qt asks for once, in LLVMFuzzerInitialize, never per
// input.

#include "foundation/ansi.h"
#include "foundation/erreurs.h"
#include "foundation/stringlistfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace fuzz {

/// One Qt application for the whole run (QCoreApplication: nothing the
/// readers do needs a screen).
inline void InitialiserQt()
{
    static int argc = 1;
    static char nom[] = "fuzz";
    static char* argv[] = {nom, nullptr};
    // Never destroyed: the fuzzer leaves through exit(), after which Qt's own
    // globals may already be gone.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

inline QByteArray Octets(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// The input read as a file is: decoded after its byte-order mark, split at
/// CRLF, LF or CR.
inline TStringListFile Liste(const uint8_t* data, size_t size, const QString& nom)
{
    TStringListFile l;
    l.SetText(DecoderFichierTexte(Octets(data, size)));
    l.SetNomFichier(nom);
    return l;
}

[[noreturn]] inline void Echec(const char* quoi, const char* detail = "")
{
    std::fprintf(stderr, "FUZZ FAILURE: %s %s\n", quoi, detail);
    std::abort();
}

/// Runs a reading: true when it read, false when it ended with the reader's
/// file error, which must name the file `nom`. Any other exception is a
/// fault (it would escape the reader's caller).
template <class F>
bool Lire(const QString& nom, F lecture)
{
    try {
        lecture();
        return true;
    } catch (const EErreurFichier& e) {
        if (e.Fichier() != nom)
            Echec("the file error names another file:", e.what());
        return false;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", typeid(e).name());
        Echec("an error other than EErreurFichier escaped the reader:", e.what());
    }
}

/// Aborts at the first line where the lists differ.
inline void MemesLignes(const QStringList& a, const QStringList& b, const char* quoi)
{
    if (a == b)
        return;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i)) {
            std::fprintf(stderr, "line %lld:\n  %s\n  %s\n", static_cast<long long>(i + 1), qPrintable(a.value(i)),
                         qPrintable(b.value(i)));
            break;
        }
    Echec(quoi);
}

/// The lines as a list the readers take, named as a file the program wrote.
inline TStringListFile ListeEcrite(const QStringList& lignes)
{
    TStringListFile l;
    l.AddStrings(lignes);
    l.SetNomFichier(QStringLiteral("relu"));
    return l;
}

/// The checks on a record reader. `lire(objet, liste)` reads a line list into
/// an object, `ecrire(objet)` gives the lines the program writes for it. A
/// reading that fails ends with the reader's file error and leaves the object
/// as a new one is; an object that reads is written and read back into a new
/// one, and after that one pass through the reader's normalisations writing
/// and reading change nothing.
template <class T, class Lecture, class Ecriture>
void VerifierLecteur(const QString& nom, const TStringListFile& source, Lecture lire, Ecriture ecrire)
{
    static const QStringList neuf = [&] {
        T t;
        return ecrire(t);
    }();
    T lu;
    if (!Lire(nom, [&] { lire(lu, source); })) {
        MemesLignes(ecrire(lu), neuf, "a failed reading changed the object");
        return;
    }
    // Any error from here on is a fault: the program wrote these lines.
    T relu;
    lire(relu, ListeEcrite(ecrire(lu)));
    const QStringList ecrit = ecrire(relu);
    T relu2;
    lire(relu2, ListeEcrite(ecrit));
    MemesLignes(ecrit, ecrire(relu2), "writing and reading again changed the object");
}

}  // namespace fuzz
