#pragma once

// Helpers of the export tests: documents made for the transfer, Calay and
// SPICE files, a fixture that hands the exports a context of its own, and the
// comparison of a written file with its reference under
// tests/data/exports.

#include "donneesessai.h"
#include "foundation/ansi.h"
#include "foundation/journal.h"
#include "foundation/police.h"
#include "foundation/version.h"
#include "reseauessai.h"
#include "schematic/oscommand.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "support/dossierstemporaires.h"
#include "support/horlogefixe.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

namespace exportessai {

using reseau::TDoc;

/// A component: name, value, footprints, every field shown as the layout
/// program receives it, and the simulation chain "<valeur>" (its value).
inline TSymbole* Composant(TDoc& d, const QString& ANom, const QString& AValeur, TPoint AOrigine, int AFolio = 0,
                           TSpecialDV ASpecial = sNone)
{
    TSymbole* s = d.Symbole(ANom, AOrigine, AFolio, ASpecial);
    s->Champ[2].Text = AValeur;
    s->Champ[3].Text = QStringLiteral("EMP_") + ANom;
    s->Champ[4].Text = QStringLiteral("CMS_") + ANom;
    s->Champ[1].Visible = true;
    s->Champ[2].Visible = true;
    s->Champ[3].Visible = false;
    s->Champ[4].Visible = false;
    s->ChaineOstrune = QStringLiteral("<valeur>");
    return s;
}

/// A pin with its name and electrical kinds.
inline TBroche* Broche(TSymbole* S, const QString& ANum, TPoint APos, const QString& ANom = QStringLiteral("P"),
                       TGenreBroche AGenre = TGenreBroche::simpl, TTypeBrocheF AF = neutre,
                       TTypeBrocheE AE = analogique, TTypeBrocheT AT = tNone)
{
    auto* b = new TBroche(ANum, APos, APos, APos, AGenre, droite, ANom, 300, AF, AE, AT, prNone);
    S->LBr.Add(b);
    return b;
}

/// A two-pin component with pins "1" at AP1 and "2" at AP2.
inline TSymbole* Dipole(TDoc& d, const QString& ANom, const QString& AValeur, TPoint AP1, TPoint AP2, int AFolio = 0,
                        TSpecialDV ASpecial = sNone)
{
    TSymbole* s = Composant(d, ANom, AValeur, AP1, AFolio, ASpecial);
    Broche(s, QStringLiteral("1"), AP1, QStringLiteral("A"));
    Broche(s, QStringLiteral("2"), AP2, QStringLiteral("B"));
    return s;
}

/// A one-pin supply named ANom, of value AValeur, whose pin lies at AP.
inline TSymbole* Alim(TDoc& d, const QString& ANom, const QString& AValeur, TPoint AP, int AFolio = 0)
{
    TSymbole* s = d.Alim(ANom, AP, AFolio);
    s->Champ[2].Text = AValeur;
    return s;
}

inline TOSCommand* Commande(TDoc& d, const QString& ATexte, int AFolio = 0)
{
    auto* c = new TOSCommand(AFolio);
    c->Text = ATexte;
    d.S.ListWc.Add(c);
    return c;
}

inline TTexte* Texte(TDoc& d, TPoint P, const QString& ATexte, int AFolio = 0)
{
    auto* t = new TTexte(AFolio, P, ATexte, QString(), 0, PoliceDefaut);
    d.S.ListT.Add(t);
    return t;
}

/// The voltage divider of the export references, on sheet 0:
///
///   VCC (10) -- W1 -- R1 (10k) -- W2 "OUT" -- R2 (10k) -- W3 -- GND
///
/// W1 also carries the label AAlim when it is not empty: the supply's net is
/// then named by that label.
inline void Diviseur(TDoc& d, const QString& AAlim = QString())
{
    d.S.FileName = QStringLiteral("/docs/diviseur.dv5");
    d.Fil(TPoint(1000, 500), TPoint(1000, 1000));
    if (!AAlim.isEmpty())
        d.Label(TPoint(1000, 700), AAlim);
    d.Fil(TPoint(2000, 1000), TPoint(3000, 1000));
    d.Label(TPoint(2500, 1000), QStringLiteral("OUT"));
    d.Fil(TPoint(3000, 2000), TPoint(3000, 2500));
    Dipole(d, QStringLiteral("R1"), QStringLiteral("10k"), TPoint(1000, 1000), TPoint(2000, 1000));
    Dipole(d, QStringLiteral("R2"), QStringLiteral("10k"), TPoint(3000, 1000), TPoint(3000, 2000));
    Alim(d, QStringLiteral("VCC"), QStringLiteral("10"), TPoint(1000, 500));
    Alim(d, QStringLiteral("GND"), QString(), TPoint(3000, 2500));
}

/// A board for the transfer and Calay references, on sheet 0:
/// - W1 "CLK" ends at pin 1 (clock) of gate A of U1, W6 "CLK" at pin 4 of gate
///   B: one net by name;
/// - W2 from pin 3 of U1A to the current probe IP1, W3 from IP1 to pin 1 of R1
///   and of the initial condition CI1; the voltage probe SU1 sits on W2;
/// - W4 ends at U1A's hidden supply pin 14: a net without pins;
/// - W5 from pin 2 of R1 to the GND supply.
inline void Carte(TDoc& d)
{
    d.S.FileName = QStringLiteral("/docs/carte.dv5");
    d.Fil(TPoint(0, 0), TPoint(1000, 0));
    d.Label(TPoint(0, 0), QStringLiteral("CLK"));
    d.Fil(TPoint(2000, 0), TPoint(3000, 0));
    d.Fil(TPoint(4000, 0), TPoint(5000, 0));
    d.Fil(TPoint(1500, -500), TPoint(1500, -1000));
    d.Fil(TPoint(6000, 0), TPoint(6000, 1000));
    d.Fil(TPoint(1000, 2000), TPoint(0, 2000));
    d.Label(TPoint(0, 2000), QStringLiteral("CLK"));

    TSymbole* u1a = Composant(d, QStringLiteral("U1"), QStringLiteral("74HC00"), TPoint(1000, 0));
    Broche(u1a, QStringLiteral("1"), TPoint(1000, 0), QStringLiteral("A"), TGenreBroche::clock);
    Broche(u1a, QStringLiteral("3"), TPoint(2000, 0), QStringLiteral("Y"));
    Broche(u1a, QStringLiteral("14"), TPoint(1500, -500), QStringLiteral("VCC"), TGenreBroche::alim);
    u1a->Divers.AfficherAlim = false;
    TSymbole* u1b = Composant(d, QStringLiteral("U1"), QStringLiteral("74HC00"), TPoint(1000, 2000));
    Broche(u1b, QStringLiteral("4"), TPoint(1000, 2000), QStringLiteral("A"));
    Broche(u1b, QStringLiteral("6"), TPoint(2000, 2000), QStringLiteral("Y"));
    u1b->Divers.PorteActive = 1;
    Dipole(d, QStringLiteral("IP1"), QString(), TPoint(3000, 0), TPoint(4000, 0), 0, sSondeI);
    TSymbole* su1 = Composant(d, QStringLiteral("SU1"), QString(), TPoint(2000, 0), 0, sSondeU);
    Broche(su1, QStringLiteral("1"), TPoint(2000, 0));
    Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(5000, 0), TPoint(6000, 0));
    TSymbole* ci1 = Composant(d, QStringLiteral("CI1"), QStringLiteral("0V"), TPoint(5000, 0), 0, sInitC);
    Broche(ci1, QStringLiteral("1"), TPoint(5000, 0));
    Alim(d, QStringLiteral("GND"), QString(), TPoint(6000, 1000));
}

/// A circuit of the plain SPICE elements, on sheet 0: the divider VCC (on a
/// net labelled ALIM) - R1 - OUT - R2 - GND, C1 from OUT to a wire labelled
/// "gnd", L1 from OUT to an unnamed net, D1 from there to a wire labelled
/// "GND"; a voltage probe on OUT, initial conditions on OUT and on the
/// unnamed net; two directive texts of one line in two cases and a text
/// zone; one command line.
inline void Circuit(TDoc& d)
{
    d.S.FileName = QStringLiteral("/docs/circuit.dv5");
    d.Fil(TPoint(1000, 500), TPoint(1000, 1000));
    d.Label(TPoint(1000, 700), QStringLiteral("ALIM"));
    d.Fil(TPoint(2000, 1000), TPoint(3000, 1000));
    d.Label(TPoint(2500, 1000), QStringLiteral("OUT"));
    d.Fil(TPoint(3000, 2000), TPoint(3000, 2500));
    d.Fil(TPoint(3000, 1000), TPoint(4000, 1000));
    d.Fil(TPoint(4000, 2000), TPoint(4000, 2500));
    d.Label(TPoint(4000, 2500), QStringLiteral("gnd"));
    d.Fil(TPoint(4000, 1000), TPoint(5000, 1000));
    d.Fil(TPoint(6000, 1000), TPoint(7000, 1000));
    d.Fil(TPoint(7000, 2000), TPoint(7000, 2500));
    d.Label(TPoint(7000, 2500), QStringLiteral("GND"));

    Dipole(d, QStringLiteral("R1"), QStringLiteral("10k"), TPoint(1000, 1000), TPoint(2000, 1000));
    Dipole(d, QStringLiteral("R2"), QStringLiteral("10k"), TPoint(3000, 1000), TPoint(3000, 2000));
    Dipole(d, QStringLiteral("C1"), QStringLiteral("1u"), TPoint(4000, 1000), TPoint(4000, 2000));
    Dipole(d, QStringLiteral("L1"), QStringLiteral("1m"), TPoint(5000, 1000), TPoint(6000, 1000));
    Dipole(d, QStringLiteral("D1"), QStringLiteral("DMOD"), TPoint(7000, 1000), TPoint(7000, 2000));
    Broche(Composant(d, QStringLiteral("SU1"), QString(), TPoint(3000, 1000), 0, sSondeU), QStringLiteral("1"),
           TPoint(3000, 1000));
    Broche(Composant(d, QStringLiteral("IC1"), QStringLiteral("2"), TPoint(4000, 1000), 0, sInitC), QStringLiteral("1"),
           TPoint(4000, 1000));
    Broche(Composant(d, QStringLiteral("IC2"), QStringLiteral("0"), TPoint(7000, 1000), 0, sInitC), QStringLiteral("1"),
           TPoint(7000, 1000));
    Alim(d, QStringLiteral("VCC"), QStringLiteral("10"), TPoint(1000, 500));
    Alim(d, QStringLiteral("GND"), QString(), TPoint(3000, 2500));

    Texte(d, TPoint(500, 2800), QStringLiteral("Filtre"));
    Texte(d, TPoint(500, 3500), QStringLiteral("|.MODEL dmod d"));
    Texte(d, TPoint(500, 3000), QStringLiteral("|.model DMOD D"));
    auto* z = new TZoneTexte(0);
    z->Pos = TPoint(500, 4000);
    z->Line = QStringList{QStringLiteral("|.options TEMP=27"), QStringLiteral("Remarque")};
    d.S.ListZt.Add(z);
    Commande(d, QStringLiteral(".tran 1u 100u"));
}

/// A mixed circuit: R1 from the supply VIN to IN, CMOS inverters A1 (IN to an
/// unnamed net), A2 (that net to another) and A3 (that one to a pin on no
/// wire), R2 from A1's output net to the ground through the current probe IP1
/// (ASondeI) or through a plain wire, a digital probe SD1 on A1's output, the
/// CMOS supply VDD of 5 V and the inverter model as a directive.
inline void Mixte(TDoc& d, bool ASondeI)
{
    d.S.FileName = QStringLiteral("/docs/mixte.dv5");
    d.Fil(TPoint(0, 0), TPoint(1000, 0));
    d.Label(TPoint(0, 0), QStringLiteral("IN"));
    d.Fil(TPoint(2000, 0), TPoint(3000, 0));
    d.Fil(TPoint(4000, 0), TPoint(5000, 0));
    d.Fil(TPoint(3000, 1000), TPoint(3000, 1500));
    d.Fil(TPoint(-1000, 0), TPoint(-1000, -500));
    d.Fil(TPoint(3000, 2000), TPoint(3000, 2500));
    d.Label(TPoint(3000, 2500), QStringLiteral("GND"));
    if (!ASondeI)
        d.Fil(TPoint(3000, 1500), TPoint(3000, 2000));

    auto inverseur = [&](const QString& ANom, TPoint AEntree, TPoint ASortie) {
        TSymbole* s = Composant(d, ANom, QStringLiteral("dinv"), AEntree);
        Broche(s, QStringLiteral("1"), AEntree, QStringLiteral("E"), TGenreBroche::simpl, entree, digital, cmos);
        Broche(s, QStringLiteral("2"), ASortie, QStringLiteral("S"), TGenreBroche::negat, sortie, digital, cmos);
    };
    Dipole(d, QStringLiteral("R1"), QStringLiteral("10k"), TPoint(-1000, 0), TPoint(0, 0));
    inverseur(QStringLiteral("A1"), TPoint(1000, 0), TPoint(2000, 0));
    Dipole(d, QStringLiteral("R2"), QStringLiteral("10k"), TPoint(3000, 0), TPoint(3000, 1000));
    inverseur(QStringLiteral("A2"), TPoint(3000, 0), TPoint(4000, 0));
    inverseur(QStringLiteral("A3"), TPoint(5000, 0), TPoint(6000, 0));
    Broche(Composant(d, QStringLiteral("SD1"), QString(), TPoint(2000, 0), 0, sSondeD), QStringLiteral("1"),
           TPoint(2000, 0), QStringLiteral("D"), TGenreBroche::simpl, entree, sondeD);
    if (ASondeI)
        Dipole(d, QStringLiteral("IP1"), QString(), TPoint(3000, 1500), TPoint(3000, 2000), 0, sSondeI);
    Alim(d, QStringLiteral("VIN"), QStringLiteral("5"), TPoint(-1000, -500));
    Composant(d, QStringLiteral("VDD"), QStringLiteral("5V"), TPoint(0, 3000), 0, sAlimCMOS);
    Texte(d, TPoint(0, 4000), QStringLiteral("|.model dinv d_inverter"));
}

/// A context of the test's own (local settings, journal page and error state,
/// a fixed clock), the special folders and the program in a temporary
/// folder, and a folder for the files written. Nothing program-wide is read
/// or changed by the exports run with Contexte().
class ExportTest : public ::testing::Test
{
protected:
    /// The context handed to the exports, in the mode Essai.VRE holds.
    TContexteReseau Contexte() { return Essai.Contexte(); }

    /// A path in the folder of the files written.
    QString Chemin(const QString& ANom) const { return Sortie.path() + u'/' + ANom; }
    /// That folder, with a trailing "/".
    QString DossierSortie() const { return Sortie.path() + u'/'; }

    /// The texts of the journal page's paragraphs, titles and message tables,
    /// in order, as the reader sees them.
    QStringList TextesJournal() const { return TextesPage(Essai.Page); }
    static QStringList TextesPage(const TJournal& APage)
    {
        QStringList t;
        for (const QString& l : APage.HTML)
            if (l.startsWith(QStringLiteral("<p")) || l.startsWith(QStringLiteral("<h1"))
                || l.startsWith(QStringLiteral("<h2")) || l.startsWith(QStringLiteral("<table")))
                t.append(QTextDocumentFragment::fromHtml(l)
                             .toPlainText()
                             .remove(QChar::ObjectReplacementCharacter)  // the icons
                             .replace(u'\n', u' ')
                             .trimmed());
        return t;
    }
    /// A paragraph of the journal in red and bold holds exactly ATexte.
    bool LigneRouge(const QString& ATexte) const
    {
        const QString attendu = QStringLiteral("<p style=\"color:") + CouleurEnTexteHTML(clRed)
                                + QStringLiteral(";font-weight:bold\">") + TexteEnHTML(ATexte) + QStringLiteral("</p>");
        return Essai.Page.HTML.contains(attendu);
    }

    TDossiersTemporaires Dossiers;
    QTemporaryDir Sortie;
    reseau::TContexteEssai Essai;
};

/// The lines of a written export file, decoded from Windows-1252, after a
/// check of its byte form: no byte-order mark and CRLF after every line.
inline ::testing::AssertionResult LireExport(const QString& AFichier, QStringList& ALignes)
{
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "cannot read " << AFichier.toStdString();
    const QByteArray octets = f.readAll();
    if (octets.startsWith("\xEF\xBB\xBF") || octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF"))
        return ::testing::AssertionFailure() << "byte-order mark in " << AFichier.toStdString();
    if (!octets.isEmpty() && !octets.endsWith("\r\n"))
        return ::testing::AssertionFailure() << "last line without CRLF";
    if (octets.count('\n') != octets.count("\r\n") || octets.count('\r') != octets.count("\r\n"))
        return ::testing::AssertionFailure() << "a line break other than CRLF";
    ALignes = DepuisAnsi(octets).split(QStringLiteral("\r\n"));
    ALignes.removeLast();
    return ::testing::AssertionSuccess();
}

/// The bytes of a file; empty when it cannot be read.
inline QByteArray OctetsDe(const QString& AFichier)
{
    QFile f(AFichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The creation date written into a line, whatever it is, as "<date>".
inline QString SansDate(QString ALigne)
{
    static const QRegularExpression date(QStringLiteral("Date de création: .*$"));
    return ALigne.replace(date, QStringLiteral("Date de création: <date>"));
}

/// Compares a written export file with its reference tests/data/exports/
/// AReference (UTF-8 with LF, for reading), line by line, creation dates
/// normalised. In the reference "$DOSSIER$" stands for ADossier, "$VERSION$"
/// for the running program's short version and "$AUTEUR$" for the
/// attribution. On a difference, both files are printed whole.
inline ::testing::AssertionResult CommeReference(const QString& AFichier, const QString& AReference,
                                                 const QString& ADossier)
{
    QStringList ecrit;
    if (auto r = LireExport(AFichier, ecrit); !r)
        return r;
    QFile f(QStringLiteral(DRAVOLIN_TEST_DATA "/exports/") + AReference);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "missing reference " << AReference.toStdString();
    QString texte = QString::fromUtf8(f.readAll());
    texte.replace(QStringLiteral("$DOSSIER$"), ADossier);
    texte.replace(QStringLiteral("$VERSION$"), TexteVersionCourt(VersionLogiciel));
    texte.replace(QStringLiteral("$AUTEUR$"), TexteAuteur());
    QStringList attendu = texte.split(u'\n');
    if (!attendu.isEmpty() && attendu.last().isEmpty())
        attendu.removeLast();
    for (QString& l : ecrit)
        l = SansDate(l);
    for (QString& l : attendu)
        l = SansDate(l);
    if (ecrit == attendu)
        return ::testing::AssertionSuccess();
    auto r = ::testing::AssertionFailure();
    const qsizetype n = std::min(ecrit.size(), attendu.size());
    for (qsizetype i = 0; i < n; ++i)
        if (ecrit[i] != attendu[i]) {
            r << "first difference at line " << i + 1 << "\n";
            break;
        }
    r << "--- written (" << ecrit.size() << " lines)\n"
      << ecrit.join(u'\n').toStdString() << "\n--- reference (" << attendu.size() << " lines)\n"
      << attendu.join(u'\n').toStdString();
    return r;
}

}  // namespace exportessai
