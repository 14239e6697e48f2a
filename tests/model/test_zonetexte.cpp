/*
 * Tests a text zone's record line: reading fields that each end with a middle dot, writing them
 * back in the form FormeLigneZoneTexte chooses (0 without attribute and ID, 1 with them), and
 * refusing faulty lines. It also covers reserved characters, copies, geometric transforms, boxes,
 * web links, and a list's sorting, selection and font checks. Ligne builds the record lines.
 * TZones fills a list and reduces it to each zone's first line so that orders compare as string
 * lists.
 */
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "model/policeabsente.h"
#include "model/zonetexte.h"
#include "support/affichagetypes.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/ouvreurenregistreur.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The field separator, U+00B7, which Ligne puts after every field, the last one included.
const QChar P(0x00B7);

// Ligne({"a", ""}) gives "a·" followed by a lone separator, which is how an empty line is written;
// an empty list gives an empty string.
QString Ligne(std::initializer_list<const char*> champs)
{
    QString s;
    for (const char* c : champs)
        s += QString::fromUtf8(c) + P;
    return s;
}

/// Sets the line form for one test; the start value comes back afterwards.
using ZoneTexte = TEtatProgrammeTest;

/// A list that owns its zones, as a document's.
class TZones : public TListZoneTexte
{
public:
    // Ajouter gives up its unique_ptr once the zone is in the list, so this destructor is where
    // the list's zones are freed.
    ~TZones() override { FreeObjetPointe(); }
    TZoneTexte* Ajouter(int folio, int y, QStringList lignes)
    {
        auto z = std::make_unique<TZoneTexte>(folio);
        z->Pos.Y = y;
        z->Line = std::move(lignes);
        // Add comes before release: if Add throws, the unique_ptr still deletes the zone.
        Add(z.get());
        return z.release();
    }
    QStringList Premieres() const
    {
        QStringList r;
        for (int i = 0; i < Count(); ++i)
            r << (Zone(i)->Line.isEmpty() ? QStringLiteral("-") : Zone(i)->Line.first());
        return r;
    }
};

}  // namespace

// ---- Record lines ----------------------------------------------------------------

TEST_F(ZoneTexte, LignesRelues)
{
    struct Cas
    {
        uint8_t forme;
        QString ligne;
        int nbLignes;
    };
    // In form 1 the tenth field is "1", then the attribute value, the ID and the lines. In form 0
    // the lines follow the "0" at once. So the third case keeps four lines, "a", "", "b" and "",
    // and the last case keeps two empty ones.
    const Cas cas[] = {
        {1, Ligne({"100", "200", "0", "0", "Arial", "400", "0", "0", "0", "1", "0", "", "l1", "l2"}), 2},
        {1, Ligne({"-5", "7", "3", "6", "Arial", "250", "30", "255", "3", "1", "2", "ID 4"}), 0},
        // Empty lines in the middle and at the end survive.
        {1, Ligne({"0", "0", "0", "2", "Arial", "400", "0", "0", "0", "1", "0", "", "a", "", "b", ""}), 4},
        {1, Ligne({"0", "0", "0", "2", "Arial", "400", "0", "0", "0", "1", "1", "x", ""}), 1},
        {0, Ligne({"100", "200", "0", "0", "Arial", "400", "0", "0", "0", "0", "l1", "l2"}), 2},
        {0, Ligne({"100", "200", "0", "0", "Arial", "400", "0", "0", "0", "0"}), 0},
        {0, Ligne({"100", "200", "0", "0", "Arial", "400", "0", "0", "0", "0", "", ""}), 2},
    };
    for (const Cas& c : cas) {
        FormeLigneZoneTexte = c.forme;
        const TZoneTexte z(c.ligne);
        EXPECT_EQ(z.Line.size(), c.nbLignes) << c.ligne.toStdString();
        // Each line must write back unchanged in the form it was read in.
        EXPECT_EQ(z.EcrireFichier(), c.ligne);
    }

    FormeLigneZoneTexte = 1;
    // The second case read in detail: style field 3 gives fsBold | fsItalic, attribute 2 gives
    // atInvisible_G, and the third field is the folio.
    const TZoneTexte z(cas[1].ligne);
    EXPECT_EQ(z.Pos, TPoint(-5, 7));
    EXPECT_EQ(z.Folio(), 3);
    EXPECT_EQ(z.AlignH, 6);
    EXPECT_EQ(z.Police.Haut, 250);
    EXPECT_EQ(z.Police.Angle, 30);
    EXPECT_EQ(z.Police.Color, 255);
    EXPECT_EQ(z.Police.Style, fsBold | fsItalic);
    EXPECT_EQ(z.Attribut.Valeur, atInvisible_G);
    EXPECT_EQ(z.Attribut.ID, QStringLiteral("ID 4"));
    EXPECT_TRUE(z.IsVide());
    // Without lines the current form ends with the ID and its separator.
    EXPECT_TRUE(z.EcrireFichier().endsWith(QStringLiteral("1\u00B72\u00B7ID 4\u00B7")));
}

TEST_F(ZoneTexte, FormeAncienne)
{
    TZoneTexte z(2);
    z.Pos = TPoint(10, 20);
    z.Line = {QStringLiteral("un"), QStringLiteral("deux")};
    z.Attribut = {atInvisible_C, QStringLiteral("groupe")};
    const QString courante = z.EcrireFichier();
    EXPECT_EQ(Champs(courante).size(), 14);  // the nine, "1", the attribute, the ID and two lines

    FormeLigneZoneTexte = 0;
    // Form 0 drops the attribute and the ID, so reading it back gives the default attribute but
    // the same lines.
    const QString ancienne = z.EcrireFichier();
    EXPECT_EQ(ancienne, Ligne({"10", "20", "2", "0", "Arial", "400", "0", "0", "0", "0", "un", "deux"}));
    const TZoneTexte r(ancienne);
    EXPECT_EQ(r.Attribut, TRecordAttributTexte());
    EXPECT_EQ(r.Line, z.Line);

    // The Save As choice by file type.
    ChoisirFormeLigneZoneTexte(1);
    EXPECT_EQ(FormeLigneZoneTexte, 1);
    ChoisirFormeLigneZoneTexte(4);
    EXPECT_EQ(FormeLigneZoneTexte, 0);
    ChoisirFormeLigneZoneTexte(7);
    EXPECT_EQ(FormeLigneZoneTexte, 0);
    ChoisirFormeLigneZoneTexte(2);
    EXPECT_EQ(FormeLigneZoneTexte, 1);
    // A zone read from a form 0 line writes form 1 with attribute "0" and an empty ID.
    EXPECT_EQ(TZoneTexte(ancienne).EcrireFichier(),
              Ligne({"10", "20", "2", "0", "Arial", "400", "0", "0", "0", "1", "0", "", "un", "deux"}));
}

TEST_F(ZoneTexte, FormeInconnueEtFautes)
{
    // Another form number reads neither the attribute nor the lines.
    TZoneTexte z;
    z.Attribut = {atInvisible_E, QStringLiteral("garde")};
    // Form 2 still fills the nine leading fields, so Pos becomes (1, 2), but the attribute set
    // before stays and no line is read.
    z.Lire(Ligne({"1", "2", "0", "0", "Arial", "400", "0", "0", "0", "2", "5", "x", "ligne"}));
    EXPECT_EQ(z.Pos, TPoint(1, 2));
    EXPECT_EQ(z.Attribut.ID, QStringLiteral("garde"));
    EXPECT_TRUE(z.Line.isEmpty());

    FormeLigneZoneTexte = 1;
    TZoneTexte ref;
    ref.Line = {QStringLiteral("a")};
    // The faults are: nine fields only, form 1 with no ID, a form that is not a number, an
    // attribute that is not a number, and a folio that is not a number.
    const QString fautes[] = {
        Ligne({"1", "2", "0", "0", "Arial", "400", "0", "0", "0"}),            // 9 fields
        Ligne({"1", "2", "0", "0", "Arial", "400", "0", "0", "0", "1", "0"}),  // no ID
        Ligne({"1", "2", "0", "0", "Arial", "400", "0", "0", "0", "x"}),
        Ligne({"1", "2", "0", "0", "Arial", "400", "0", "0", "0", "1", "v", ""}),
        Ligne({"1", "2", "z", "0", "Arial", "400", "0", "0", "0", "0"}),
    };
    for (const QString& f : fautes) {
        TZoneTexte t;
        t.Assign(ref);
        EXPECT_ANY_THROW(t.Lire(f)) << f.toStdString();
        // A failed Lire must leave the zone exactly as it was copied from ref.
        EXPECT_EQ(t.EcrireFichier(), ref.EcrireFichier());
    }
    EXPECT_THROW(TZoneTexte{fautes[0]}, EListError);
    EXPECT_THROW(TZoneTexte{fautes[2]}, EConvertError);
}

TEST_F(ZoneTexte, CaracteresReservesJamaisEcrits)
{
    TZoneTexte z;
    // The middle dot, CR LF and U+00A4 each come back as one space per character, so "c\r\nd"
    // turns into "c  d" with two spaces.
    z.Line = {QStringLiteral("a\u00B7b"), QStringLiteral("c\r\nd"), QStringLiteral("\u00A4")};
    z.Attribut.ID = QStringLiteral("i\u00B7d");
    EXPECT_FALSE(z.StringOK());
    for (uint8_t forme : {uint8_t(0), uint8_t(1)}) {
        FormeLigneZoneTexte = forme;
        const TZoneTexte r(z.EcrireFichier());
        EXPECT_EQ(r.Line, (QStringList{"a b", "c  d", " "}));
        EXPECT_TRUE(r.StringOK());
        // Only form 1 writes the ID, so only then can its replaced separator be checked.
        if (forme == 1) {
            EXPECT_EQ(r.Attribut.ID, QStringLiteral("i d"));
        }
    }
}

// ---- Copies, transforms and texts ------------------------------------------------

TEST_F(ZoneTexte, CreationCopieTransformations)
{
    // A new zone has the constructor's folio, Arial at 400, colour 0, no lines and a visible
    // attribute.
    const TZoneTexte d(5);
    EXPECT_EQ(d.Folio(), 5);
    EXPECT_EQ(d.Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(d.Police.Haut, 400);
    EXPECT_EQ(d.Police.Color, 0);
    EXPECT_TRUE(d.IsVide());
    EXPECT_TRUE(d.IsAttributVisible());

    TZoneTexte z(1);
    z.Pos = TPoint(100, 200);
    z.Police.Angle = 30;
    z.Line = {QStringLiteral("a"), QStringLiteral("b")};
    z.Attribut = {atInvisible_E, QStringLiteral("k")};
    const std::unique_ptr<TZoneTexte> c(z.Dupliquer());
    EXPECT_EQ(c->EcrireFichier(), z.EcrireFichier());
    c->Line[0] = QStringLiteral("changé");
    EXPECT_EQ(z.Line[0], QStringLiteral("a"));  // a deep copy

    TTexte texte;
    // Assign from a TTexte, another kind of object, throws EInvalidCast.
    EXPECT_THROW(z.Assign(texte), EInvalidCast);

    z.Tourner(TPoint(0, 0), 90);
    EXPECT_EQ(z.Police.Angle, 30);  // a zone never turns its font
    TPoint attendu(100, 200);
    TournerPoint(attendu, TPoint(0, 0), 90);
    EXPECT_EQ(z.Pos, attendu);
    z.Pos = TPoint(100, 200);
    // Doubling vertically moves y from 200 to 400 and the font height from 400 to 800; x stays
    // 100.
    z.Agrandir(2, true, dirV);
    EXPECT_EQ(z.Pos, TPoint(100, 400));
    EXPECT_EQ(z.Police.Haut, 800);
    // This mirror about the origin negates y only: 400 becomes -400.
    z.Miroir2D(TPoint(0, 0), false);
    EXPECT_EQ(z.Pos, TPoint(100, -400));

    // With its two lines, the zone accepts 2 and refuses 3.
    EXPECT_TRUE(z.NbLigneValide(2));
    EXPECT_FALSE(z.NbLigneValide(3));
    // LigneUnique joins the lines with a space, LigneMultiple with CR LF; TexteInfo follows each
    // line with ", ".
    EXPECT_EQ(z.LigneUnique(), QStringLiteral("a b"));
    EXPECT_EQ(z.LigneMultiple(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(z.TexteInfo(QStringLiteral("Folio 2")),
              QStringLiteral("Folio 2, ") + DescriptionPolice(z.Police)
                  + QStringLiteral(", gauche, Attribut: Invisible [Encadré], ID: k, \"a, b, \""));
}

TEST_F(ZoneTexte, Boites)
{
    TZoneTexte z;
    z.Pos = TPoint(1000, 2000);
    EXPECT_EQ(z.TailleX(), 0);
    TTaille vide;
    // With no lines the width is 0, and the box shrinks to the zone's position.
    z.CalculerTaille(vide);
    EXPECT_EQ(vide, TTaille(1000, 2000, 1000, 2000));

    z.Line = {QStringLiteral("court"), QStringLiteral("la ligne la plus longue"), QString()};
    TTexte seule(0, TPoint(), z.Line[1], QString(), 0, z.Police);
    const int w = z.TailleX();
    EXPECT_EQ(w, seule.TailleX());  // the widest line, measured as a text
    const struct
    {
        int align;
        TTaille attendu;
    } cas[] = {
        {0, {1000, 2000, 1000 + w, 3200}},  // three lines at 400: 1200 high
        {2, {1000 - w, 2000, 1000, 3200}},
        {6, {1000 - w / 2, 2000, 1000 - w / 2 + w, 3200}},
        {5, {7, 2000, 7 + w, 3200}},
    };
    for (const auto& c : cas) {
        z.AlignH = c.align;
        z.Police.Angle = c.align == 2 ? 90 : 0;  // the angle is not considered
        TTaille b(7, 7, 7, 7);
        z.CalculerTaille(b);
        EXPECT_EQ(b, c.attendu) << c.align;
    }
    z.Police.Haut = 0;
    // A font height of 0 gives width 0, even with lines.
    EXPECT_EQ(z.TailleX(), 0);
    z.Police.Haut = 400;
    // 2147483000 plus the 1200 of the three lines exceeds 2147483647, so CalculerTaille throws
    // EIntOverflow.
    z.Pos.Y = 2147483000;
    TTaille b;
    EXPECT_THROW(z.CalculerTaille(b), EIntOverflow);
}

// ---- Web links -------------------------------------------------------------------

TEST_F(ZoneTexte, LiensWeb)
{
    TZoneTexte z;
    QString lien;
    // A zone without lines has no link.
    EXPECT_FALSE(z.HasLienWeb(lien));
    z.Line = {QStringLiteral("rien"), QStringLiteral("voir www.exemple.fr/doc ici"),
              QStringLiteral("https://autre.example.org")};
    ASSERT_TRUE(z.HasLienWeb(lien));
    EXPECT_EQ(lien, QStringLiteral("www.exemple.fr/doc"));

    TOuvreurEnregistreur ouvreur;
    TEnregistreurMessages messages;
    EXPECT_TRUE(z.OuvrirLienWeb());
    ASSERT_EQ(ouvreur.Urls.size(), 1u);
    EXPECT_EQ(ouvreur.Urls[0].toString(), QStringLiteral("http://www.exemple.fr/doc"));

    // A zone without a link opens nothing and says nothing.
    z.Line = {QStringLiteral("file:///etc/passwd")};
    // A file: URL is not taken for a web link.
    EXPECT_FALSE(z.OuvrirLienWeb());
    EXPECT_EQ(ouvreur.Urls.size(), 1u);
    EXPECT_TRUE(messages.Messages.empty());
}

// ---- The list --------------------------------------------------------------------

TEST_F(ZoneTexte, ListeTrisEtSelections)
{
    const auto remplir = [](TZones& l) {
        // Folios 2, 0 and 1 and heights 30, 10 and 20 give a different order from insertion, and
        // from one another, for each sort code.
        TZoneTexte* a = l.Ajouter(2, 30, {"R10", "z"});
        TZoneTexte* b = l.Ajouter(0, 10, {});
        TZoneTexte* c = l.Ajouter(1, 20, {"r9"});
        a->Police.Nom = QStringLiteral("Times New Roman");
        b->Police.Nom = QStringLiteral("Arial");
        c->Police.Nom = QStringLiteral("Courier New");
        a->Attribut = {atInvisible_C, QStringLiteral("b")};
        b->Attribut = {atVisible, QStringLiteral("C")};
        c->Attribut = {atInvisible_E, QStringLiteral("a")};
    };
    const QStringList depart{"R10", "-", "r9"};
    const QStringList ordre{"-", "r9", "R10"};
    const std::pair<int, QStringList> cas[] = {
        {0, depart}, {9, depart}, {1, ordre}, {2, {"-", "R10", "r9"}}, {3, {"-", "R10", "r9"}}, {4, ordre},
        {5, ordre},  {6, ordre},  {7, ordre}, {8, {"r9", "R10", "-"}},
    };
    for (const auto& [code, attendu] : cas) {
        TZones l;
        remplir(l);
        l.TrierSelonOrdre(code, taIgnore);
        EXPECT_EQ(l.Premieres(), attendu) << code;
    }

    TZones l;
    remplir(l);
    TListObjet cible;
    // Only zone c, at index 2, has atInvisible_E.
    l.SelectionnerAttribut(1, atInvisible_E, QString(), cible);
    ASSERT_EQ(cible.Count(), 1);
    EXPECT_EQ(cible[0], l.Zone(2));
    l.ModifierAttribut(2, atVisible, QStringLiteral("G"));
    l.ModifierAttribut(1, atInvisible_G, QString());
    TSetFolio set;
    InitSetFolio(2, set);
    // After the two changes, folio 2's set counts one zone with ID "G", and atInvisible_G then
    // selects all three zones.
    EXPECT_EQ(l.NbID(set, QStringLiteral("G")), 1);
    cible.Clear();
    l.SelectionnerAttribut(1, atInvisible_G, QString(), cible);
    EXPECT_EQ(cible.Count(), 3);

    QStringList polices;
    AjouterFolioAuSet(1, set);
    // Folios 2 and 1 give Times New Roman and Courier New; Arial, on folio 0, is left out.
    l.AddPolice(polices, set);
    EXPECT_EQ(polices, (QStringList{"Times New Roman", "Courier New"}));

    l.Zone(1)->Police.Nom = QStringLiteral("Zzz Police Absente");
    ListePoliceAbsente.Vider();
    l.VerifierPoliceAbs();
    ASSERT_EQ(ListePoliceAbsente.Count(), 1);
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(0)->NatureObjet, QStringLiteral("Zone de texte"));
    // Zone b is on folio 0 and has no lines, hence the folio 0 and the empty InfoSup.
    EXPECT_TRUE(ListePoliceAbsente.PoliceAbsente(0)->InfoSup.isEmpty());  // no line
    EXPECT_EQ(ListePoliceAbsente.PoliceAbsente(0)->Folio, 0);
    ListePoliceAbsente.Vider();
    // RemplacerPoliceAbs puts Arial back on the zone whose font was missing.
    l.RemplacerPoliceAbs(QStringLiteral("Arial"));
    EXPECT_EQ(l.Zone(1)->Police.Nom, QStringLiteral("Arial"));
}
