/*
 * Gives the display text of the cross-reference contact positions, a fixed table of contact kinds
 * with their names and short codes, and contacts that read and write themselves as a line of
 * fields. A contact read from a file line takes four fields in order from a start index: position
 * kind, terminal, contact type and position text. EcrireFichier writes the same four in that
 * order, then a fifth field of 0. TexteInfo and the list sort read the contact type through
 * TypeContact, which throws ERangeError when TypCta lies outside the table.
 */
#include "schematic/contact.h"

#include "foundation/arith.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/textes.h"
#include "model/champsligne.h"

#include <memory>

QString TextePosRefCroise(TPosRefCroise APos)
{
    switch (APos) {
    case pNone:
        return QStringLiteral("Néant");
    case pNO:
        return QStringLiteral("Contact N.O.");
    case pNC:
        return QStringLiteral("Contact N.C.");
    }
    // Reached for any value outside the three named positions, such as an integer read from a file
    // and cast; gives empty text.
    return QString();
}

const std::array<TTypeContact, NbTypeContact>& TabTypeContact()
{
    // Built once, on the first call; entries stand in contact type order, and type 0 has no short
    // code.
    static const std::array<TTypeContact, NbTypeContact> table = {{
        {QStringLiteral("Néant"), QString()},
        {QStringLiteral("Puissance"), QStringLiteral("P")},
        {QStringLiteral("Temporisé"), QStringLiteral("T")},
        {QStringLiteral("Temporisé décalé"), QStringLiteral("TD")},
        {QStringLiteral("Temporisé Repos"), QStringLiteral("TR")},
        {QStringLiteral("Temporisé Travail"), QStringLiteral("TT")},
        {QStringLiteral("Clignotant"), QStringLiteral("C")},
        {QStringLiteral("Décalé"), QStringLiteral("D")},
        {QStringLiteral("Autre"), QStringLiteral("A")},
        {QStringLiteral("Spécial"), QStringLiteral("S")},
    }};
    return table;
}

const TTypeContact& TypeContact(int AIndex)
{
    if (AIndex < 0 || AIndex >= NbTypeContact)
        throw ERangeError();
    return TabTypeContact()[size_t(AIndex)];
}

// ---- TContact -----------------------------------------------------------------

TContact::TContact(TPosRefCroise ATypNoNc, const QString& ABorne, int ATypCta, const QString& APosition)
    : TypNoNc(ATypNoNc), Borne(ABorne), TypCta(ATypCta), Position(APosition)
{
}

// A file line holds the contact's fields from index 0.
TContact::TContact(const QString& LigneFichier) : TContact(ChampsLigne(LigneFichier), 0)
{
}

TContact::TContact(const TListeChamps& AChamps, qsizetype ADebut)
{
    TypNoNc = TPosRefCroise(AChamps.Entier(ADebut));
    Borne = AChamps[ADebut + 1];
    TypCta = AChamps.Entier(ADebut + 2);
    Position = AChamps[ADebut + 3];
}

QString TContact::EcrireFichier() const
{
    // The field constructor reads only the first four fields, so the fifth is written but never
    // read back.
    return ChampEntier(TypNoNc) + ChampTexteSur(Borne) + ChampEntier(TypCta) + ChampTexteSur(Position) + ChampEntier(0);
}

void TContact::Assign(const TAncetre& Source)
{
    *this = TranstypageVerifie<TContact>(Source);
}

TContact* TContact::Dupliquer() const
{
    return new TContact(*this);
}

QString TContact::TexteInfo(int ACode) const
{
    switch (ACode) {
    case 0:
        return TextePosRefCroise(TypNoNc) + QStringLiteral(" - ") + TypeContact(TypCta).Texte + QStringLiteral(" - ")
               + Borne;
    case 1:
        return QStringLiteral("NO/NC=") + TextePosRefCroise(TypNoNc) + QStringLiteral(", Type=")
               + TypeContact(TypCta).Texte + QStringLiteral(", Borne=") + Borne + QStringLiteral(", Pos.=") + Position;
    default:
        return QString();
    }
}

// ---- TListContact -----------------------------------------------------------------

void TListContact::TrierSelonOrdre(int ACode, TTriAlpha)
{
    // Only code 1 sorts; any other code leaves the order unchanged.
    if (ACode != 1)
        return;
    Sort([](const TAncetre* a, const TAncetre* b) {
        if (!a || !b)
            return (a ? 1 : 0) - (b ? 1 : 0);
        const TContact& ca = TranstypageVerifie<TContact>(*a);
        const TContact& cb = TranstypageVerifie<TContact>(*b);
        const int r = ComparerNomsNumerotes(ca.Borne, cb.Borne);
        // Terminals order by ComparerNomsNumerotes; equal terminals fall back to position, case
        // ignored.
        return r != 0 ? r : CompareTextSansCasse(ca.Position, cb.Position);
    });
}
