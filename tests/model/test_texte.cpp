/*
 * Tests the text object of a drawing and the list that holds such texts. They cover reading and
 * writing a text's record line, copying, geometric changes, measured width and box, and the
 * descriptive strings. They also cover sorts and bulk edits over a list, the title-block caption
 * tables, and the remembered-text history kept in global state. Record lines are built with Ligne.
 * List tests use TTextes, whose destructor frees the texts it points to. Tests that use
 * ListePoliceAbsente or the remembered texts empty or reset that shared state around their checks.
 */
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/inifile.h"
#include "foundation/version.h"
#include "model/policeabsente.h"
#include "model/texte.h"
#include "support/affichagetypes.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Field terminator: every field, the last one included, is followed by it, so a line of N fields
// holds N of these characters.
const QChar P(0x00B7);

QString Ligne(std::initializer_list<const char*> champs)
{
    QString s;
    for (const char* c : champs)
        s += QString::fromUtf8(c) + P;
    return s;
}

// Only name, height and angle are set; other members keep TPolice's defaults, so a whole-font
// equality check such as the one after ModifierPolice compares those defaults too.
TPolice Arial(int haut, int angle = 0)
{
    TPolice p;
    p.Nom = QStringLiteral("Arial");
    p.Haut = haut;
    p.Angle = angle;
    return p;
}

/// A list that owns its texts, as a document's.
class TTextes : public TListTexte
{
public:
    // FreeObjetPointe releases each text the list points to, so texts made by Ajouter must not be
    // deleted anywhere else.
    ~TTextes() override { FreeObjetPointe(); }
    TTexte* Ajouter(int folio, TPoint pos, const QString& t0, const QString& t1 = QString())
    {
        // The unique_ptr frees the text if Add throws; ownership passes to the list only after Add
        // succeeds, through release.
        auto t = std::make_unique<TTexte>(folio, pos, t0, t1, 0, Arial(300));
        Add(t.get());
        return t.release();
    }
    // Collects Text[0] of each entry in list order; it dereferences every entry, so call it only
    // while the list holds no null.
    QStringList Textes0() const
    {
        QStringList r;
        for (int i = 0; i < Count(); ++i)
            r << Texte(i)->Text[0];
        return r;
    }
};

}  // namespace

// ---- Record lines ----------------------------------------------------------------

TEST(Texte, LignesRelues)
{
    // Lines the program writes: each reads back and is written again byte for byte.
    const QString lignes[] = {
        Ligne({"1000", "2000", "Dravolin", "", "0", "0", "Arial", "400", "0", "0", "0", "-1", "0", "0", "", "0", "",
               "0"}),
        Ligne({"-50", "7", "Folio 3", "{Folio}", "2", "6", "Liberation Serif", "250", "90", "255", "5", "0", "1", "0",
               "", "2", "groupe A", "0"}),
        Ligne({"0", "0", "", "", "0", "2", "Arial", "0", "315", "16777215", "15", "41", "0", "0", "", "3", "", "0"}),
        // A nature this program does not name is kept as read.
        Ligne({"0", "0", "x", "", "0", "0", "Arial", "400", "0", "0", "0", "-1", "7", "0", "", "0", "", "0"}),
    };
    // Each line has 18 fields; the third has height 0 and the fourth nature 7, and both must
    // survive a read and a write unchanged.
    for (const QString& l : lignes) {
        const TTexte t(l);
        EXPECT_EQ(t.EcrireFichier(), l);
    }
    // The second line field by field: position -50,7, both texts, folio 2, alignment 6, font name,
    // height 250, angle 90, colour 255, style 5, index 0, nature 1, two terminal fields, attribute
    // 2, ID, and a closing 0.
    const TTexte t(lignes[1]);
    EXPECT_EQ(t.Pos, TPoint(-50, 7));
    EXPECT_EQ(t.Text[0], QStringLiteral("Folio 3"));
    EXPECT_EQ(t.Text[1], QStringLiteral("{Folio}"));
    EXPECT_EQ(t.Folio(), 2);
    EXPECT_EQ(t.AlignH, 6);
    EXPECT_EQ(t.Police.Nom, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(t.Police.Haut, 250);
    EXPECT_EQ(t.Police.Angle, 90);
    EXPECT_EQ(t.Police.Color, 255);
    // Style 5 reads as two flags together, so the style field is a bit set.
    EXPECT_EQ(t.Police.Style, fsBold | fsUnderline);
    EXPECT_EQ(t.IndexChamp, 0);
    // Nature 1 in the thirteenth field makes the text invisible, and attribute 2 reads as
    // atInvisible_G.
    EXPECT_TRUE(t.IsInvisible());
    EXPECT_EQ(t.Attribut.Valeur, atInvisible_G);
    EXPECT_EQ(t.Attribut.ID, QStringLiteral("groupe A"));
}

TEST(Texte, LignesAnciennesEtBorne)
{
    // 16 fields: written before the attribute existed.
    TTexte t;
    t.Attribut = {atInvisible_C, QStringLiteral("vieux")};
    // A 16-field line has no attribute fields, so the attribute set just before is reset to the
    // default rather than kept.
    t.Lire(Ligne({"1", "2", "a", "b", "0", "0", "Arial", "400", "0", "0", "0", "-1", "0", "0", "", "2"}));
    EXPECT_EQ(t.Attribut, TRecordAttributTexte());
    // 13 fields are enough.
    t.Lire(Ligne({"1", "2", "a", "b", "0", "0", "Arial", "400", "0", "0", "0", "-1", "0"}));
    // Thirteen fields are the least accepted; Text[1] is still taken from the fourth field.
    EXPECT_EQ(t.Text[1], QStringLiteral("b"));

    // The terminal information is cleared on reading whatever the line holds.
    t.Lire(
        Ligne({"1", "2", "a", "", "0", "0", "Arial", "400", "0", "0", "0", "-1", "0", "3", "fil 4", "1", "id", "0"}));
    // The line holds 3 and fil 4 in the terminal fields, yet Borne_NU comes back empty while the
    // attribute after them is still read.
    EXPECT_EQ(t.Borne_NU, TBorne_NU());
    EXPECT_EQ(t.Attribut.Valeur, atInvisible_E);

    // What the program sets is written as it is.
    t.Borne_NU = {dbCroixP1, QStringLiteral("info")};
    // The last six fields written: nature 0, Borne_NU as 4 and its text, then attribute 1, ID and
    // the closing 0.
    EXPECT_TRUE(t.EcrireFichier().endsWith(Ligne({"0", "4", "info", "1", "id", "0"})));
}

TEST(Texte, LignesFautives)
{
    // Reference with folio 3, assigned to each fresh text before the bad read, so any partial
    // change would show in the written line.
    const TTexte ref(
        Ligne({"1", "2", "a", "b", "3", "0", "Arial", "400", "0", "0", "0", "-1", "0", "0", "", "0", "", "0"}));
    const std::pair<QString, bool> cas[] = {
        {Ligne({"1", "2", "a", "b", "0", "0", "Arial", "400", "0", "0", "0", "-1"}), true},        // 12 fields
        {Ligne({"1", "2", "a", "b", "0", "0", "Arial", "4x0", "0", "0", "0", "-1", "0"}), false},  // height
        {Ligne({"1.5", "2", "a", "b", "0", "0", "Arial", "400", "0", "0", "0", "-1", "0"}), false},
        {Ligne({"1", "2", "a", "b", "0", "0", "Arial", "400", "0", "0", "0", "-1", "0", "0", "", "v", "", "0"}),
         false},  // attribute of an 18-field line
        {QString(), true},
    };
    // courte marks lines with too few fields (12, or none) that fail as list index errors; the
    // others fail converting a number: height 4x0, X 1.5 or attribute v.
    for (const auto& [ligne, courte] : cas) {
        TTexte t;
        t.Assign(ref);
        if (courte)
            EXPECT_THROW(t.Lire(ligne), EListError) << ligne.toStdString();
        else
            EXPECT_THROW(t.Lire(ligne), EConvertError) << ligne.toStdString();
        // Whichever field fails, nothing read before the failure may remain in the text.
        EXPECT_EQ(t.EcrireFichier(), ref.EcrireFichier());  // unchanged by the failed read
    }
}

TEST(Texte, CaracteresReservesJamaisEcrits)
{
    // Texts set by code rather than by a checking dialog: the line still reads
    // back as one text of 18 fields.
    TTexte t(1, TPoint(10, 20), QStringLiteral("C:/a\u00B7b/x.sch"), QStringLiteral("l1\r\nl2\rl3\n"), 0, Arial(300));
    // The ID and the font name also get reserved characters, which likewise come back as spaces.
    t.Attribut.ID = QStringLiteral("\u00A4id\u00A4");
    t.Police.Nom = QStringLiteral("Ari\u00B7al");
    const QString l = t.EcrireFichier();
    // Still exactly 18 fields: no reserved character reached the line.
    EXPECT_EQ(Champs(l).size(), 18);
    const TTexte r(l);
    EXPECT_EQ(r.Text[0], QStringLiteral("C:/a b/x.sch"));
    EXPECT_EQ(r.Text[1], QStringLiteral("l1  l2 l3 "));
    EXPECT_EQ(r.Attribut.ID, QStringLiteral(" id "));
    EXPECT_EQ(r.Police.Nom, QStringLiteral("Ari al"));
    EXPECT_EQ(r.Folio(), 1);
    // After substitution the line is stable: reading and writing again gives the same string.
    EXPECT_EQ(r.EcrireFichier(), l);
    // The text in memory is not touched by writing.
    EXPECT_EQ(t.Text[0], QStringLiteral("C:/a\u00B7b/x.sch"));
}

// ---- Creation and copies ---------------------------------------------------------

TEST(Texte, CreationEtCopie)
{
    // Built from a folio alone: position 0,0, Text[0] from NomEditeur, default font name at height
    // 400, IndexChamp -1 so not a field, visible, and no valid ID.
    const TTexte d(4);
    EXPECT_EQ(d.Folio(), 4);
    EXPECT_EQ(d.Pos, TPoint(0, 0));
    EXPECT_EQ(d.Text[0], NomEditeur());
    EXPECT_TRUE(d.Text[1].isEmpty());
    EXPECT_EQ(d.Police.Nom, PoliceDefaut.Nom);
    EXPECT_EQ(d.Police.Haut, 400);
    EXPECT_EQ(d.AlignH, 0);
    EXPECT_EQ(d.IndexChamp, -1);
    EXPECT_FALSE(d.IsChamp());
    EXPECT_TRUE(d.IsVisible());
    EXPECT_TRUE(d.IsAttributVisible());
    EXPECT_FALSE(d.IDValide());

    // Every member set here differs from its default, so Dupliquer must copy each; Borne_NU is
    // also compared directly.
    TTexte s(2, TPoint(5, 6), QStringLiteral("a"), QStringLiteral("b"), 6, Arial(250, 90));
    s.IndexChamp = 12;
    s.NatureObjet = noBZ_TexteInvisible;
    s.Borne_NU = {dbTerre, QStringLiteral("f")};
    s.Attribut = {atInvisible_E, QStringLiteral("K")};
    const std::unique_ptr<TTexte> c(s.Dupliquer());
    EXPECT_EQ(c->EcrireFichier(), s.EcrireFichier());
    EXPECT_EQ(c->Borne_NU, s.Borne_NU);
    // HasID compares by case: K matches, k does not.
    EXPECT_TRUE(c->HasID(QStringLiteral("K")));
    EXPECT_FALSE(c->HasID(QStringLiteral("k")));

    // Assign wants a text.
    class TAutre : public TCustomPF
    {
    };
    TAutre autre;
    // Any TCustomPF that is not a text is refused with EInvalidCast.
    EXPECT_THROW(s.Assign(autre), EInvalidCast);
}

// ---- Transformations -------------------------------------------------------------

TEST(Texte, Rotations)
{
    struct Cas
    {
        int depart, tour, attendu;
    };
    // Start angle, turn, expected angle: the result is start minus turn brought into 0..359, so 45
    // - 90 = -45 gives 315 and 0 - (-90) gives 90.
    const Cas cas[] = {{0, 90, 270}, {0, -90, 90}, {90, 90, 0}, {270, 180, 90}, {45, 90, 315}};
    for (const Cas& c : cas) {
        TTexte t(0, TPoint(100, 0), QStringLiteral("a"), QString(), 0, Arial(300, c.depart));
        t.Tourner(TPoint(0, 0), c.tour);
        EXPECT_EQ(t.Police.Angle, c.attendu) << c.depart << " " << c.tour;
    }
    TTexte t(0, TPoint(100, 0), QStringLiteral("a"), QString(), 0, Arial(300));
    t.Tourner(TPoint(0, 0), 90);
    // The position turns about the centre exactly as TournerPoint moves a point.
    TPoint attendu(100, 0);
    TournerPoint(attendu, TPoint(0, 0), 90);
    EXPECT_EQ(t.Pos, attendu);

    t.Police.Angle = 0;
    // Tourner45 also subtracts: 0 becomes 315, and seven more steps give 315 - 315 = 0, eight
    // steps to a full turn.
    t.Tourner45();
    EXPECT_EQ(t.Police.Angle, 315);
    for (int i = 0; i < 7; ++i)
        t.Tourner45();
    EXPECT_EQ(t.Police.Angle, 0);
    EXPECT_EQ(t.Pos, attendu);  // its own position does not move

    // An odd angle from a file does not overflow.
    t.Police.Angle = 2147483647;
    // Angle INT_MAX then a turn of INT_MIN would overflow a plain subtraction, yet the angle must
    // land within one turn.
    t.Tourner45();
    t.Tourner(TPoint(0, 0), -2147483647 - 1);
    EXPECT_LT(std::abs(t.Police.Angle), 360);
}

TEST(Texte, AgrandirDeplacerMiroir)
{
    TTexte t(0, TPoint(100, 300), QStringLiteral("a"), QString(), 0, Arial(300, 90));
    // true multiplies and false divides, dirH scaling X only: X 100 becomes 200 with Y kept;
    // dividing both axes by 3 gives 200/3 = 66.67, rounded to 67, and 300/3 = 100; height goes
    // 300, 600, 200.
    t.Agrandir(2, true, dirH);
    EXPECT_EQ(t.Pos, TPoint(200, 300));
    EXPECT_EQ(t.Police.Haut, 600);
    t.Agrandir(3, false, dirHV);
    EXPECT_EQ(t.Pos, TPoint(67, 100));
    EXPECT_EQ(t.Police.Haut, 200);
    t.Deplacer(TPoint(3, -100));
    EXPECT_EQ(t.Pos, TPoint(70, 0));
    // The mirror with true negates X about the centre: 70 becomes -70.
    t.Miroir2D(TPoint(0, 0), true);
    EXPECT_EQ(t.Pos, TPoint(-70, 0));
    EXPECT_EQ(t.Police.Angle, 90);  // a mirror leaves the font
    // The rectangle's corners may come in either order on X; a box from -69 to 0 misses the
    // position at -70.
    EXPECT_TRUE(t.DansRectangle(TPoint(-70, 0), TPoint(-80, 10)));
    EXPECT_FALSE(t.DansRectangle(TPoint(-69, 0), TPoint(0, 10)));
}

// ---- Extent ----------------------------------------------------------------------

TEST(Texte, Largeur)
{
    // Width comes from font metrics, so widths are compared with each other rather than with fixed
    // numbers.
    TTexte t(0, TPoint(0, 0), QStringLiteral("WWWW"), QString(), 0, Arial(400));
    const int w = t.TailleX();
    EXPECT_GT(w, 0);
    t.Text[0] = QStringLiteral("iiii");
    EXPECT_LT(t.TailleX(), w);
    // The width follows the height.
    t.Text[0] = QStringLiteral("Dravolin 2024");
    const int w400 = t.TailleX();
    t.Police.Haut = 800;
    // Height 800 must give about twice the width at 400, within a twentieth of it.
    EXPECT_NEAR(t.TailleX(), 2 * w400, w400 / 20);
    // Zero sizes measure nothing and never divide by zero.
    t.Police.Haut = 0;
    EXPECT_EQ(t.TailleX(), 0);
    t.Police.Haut = 400;
    t.Text[0].clear();
    EXPECT_EQ(t.TailleX(), 0);
}

TEST(Texte, Boites)
{
    TTexte t(0, TPoint(1000, 2000), QStringLiteral("Texte de mesure"), QString(), 0, Arial(400));
    const int w = t.TailleX();
    ASSERT_GT(w, 0);
    // Half the width, used for centred alignment.
    const int d = w / 2;
    struct Cas
    {
        int angle, align;
        TTaille attendu;
    };
    // Marker values, so the cases show which box fields CalculerTaille takes from the caller
    // instead of computing them.
    const TTaille depart(-1, -2, -3, -4);
    // At angle 0 the box runs from Y to Y+400; alignment 0 starts at X, 2 ends at X, 6 is centred
    // on X, 3 keeps the Xmin passed in, and 45 is laid out as 0. At 90 the sides swap: 0 puts the
    // box on the lower-Y side, 2 on the higher, 1 keeps the Ymin passed in.
    const Cas cas[] = {
        {0, 0, {1000, 2000, 1000 + w, 2400}},
        {0, 2, {1000 - w, 2000, 1000, 2400}},
        {0, 6, {1000 - d, 2000, 1000 - d + w, 2400}},
        {0, 3, {-1, 2000, -1 + w, 2400}},  // unknown alignment: Xmin as passed
        {45, 2, {1000 - w, 2000, 1000, 2400}},
        {90, 0, {1000, 2000 - w, 1400, 2000}},  // reads upwards: the box is above
        {90, 2, {1000, 2000, 1400, 2000 + w}},
        {90, 6, {1000, 2000 - d, 1400, 2000 - d + w}},
        {90, 1, {1000, -2, 1400, -2 + w}},
    };
    for (const Cas& c : cas) {
        t.Police.Angle = c.angle;
        t.AlignH = c.align;
        TTaille b = depart;
        t.CalculerTaille(b);
        EXPECT_EQ(b, c.attendu) << c.angle << " " << c.align;
    }
    // X near INT_MAX plus the width exceeds int, and CalculerTaille throws EIntOverflow rather
    // than wrapping.
    t.Pos = TPoint(2147483600, 0);
    t.Police.Angle = 0;
    t.AlignH = 0;
    TTaille b;
    EXPECT_THROW(t.CalculerTaille(b), EIntOverflow);
}

// ---- Texts of a text ---------------------------------------------------------------

TEST(Texte, TexteChampEtInfo)
{
    TTexte t(0, TPoint(10, 20), QStringLiteral("A1"), QString(), 6, Arial(300));
    t.IndexChamp = 41;
    // With QV, index 41 gives the last-folio caption; -1 and 1000 below give the folio-name
    // caption followed by the string passed, while 42 throws.
    EXPECT_EQ(t.TexteChamp(QStringLiteral("F1"), TSoft::QV), QStringLiteral("{Folio: Numéro du dernier folio}"));
    t.IndexChamp = 7;
    EXPECT_EQ(t.TexteChamp(QString(), TSoft::DV), QStringLiteral("{Date: Date du jour ( jj/mm/aaaa )}"));
    t.IndexChamp = 0;
    EXPECT_EQ(t.TexteChamp(QString(), TSoft::DV), QStringLiteral("{Feuille: Numéro de feuille}"));
    // MK gives no caption, even for index 0.
    EXPECT_EQ(t.TexteChamp(QString(), TSoft::MK), QString());
    for (int i : {-1, 1000}) {
        t.IndexChamp = i;
        EXPECT_EQ(t.TexteChamp(QStringLiteral("3"), TSoft::QV), QStringLiteral("{Folio: Nom du folio 3}"));
    }
    // Index 42 with QV, and 21 or -1 with DV, throw ERangeError.
    for (auto [i, soft] : {std::pair{42, TSoft::QV}, std::pair{21, TSoft::DV}, std::pair{-1, TSoft::DV}}) {
        t.IndexChamp = i;
        EXPECT_THROW(t.TexteChamp(QString(), soft), ERangeError) << i;
    }

    t.IndexChamp = -1;
    // TexteInfo joins the prefix, font description, alignment name (6 is centré), Ch= with
    // IndexChamp, quoted texts, attribute name, ID and bracketed position.
    EXPECT_EQ(t.TexteInfo(QStringLiteral("Folio 1")),
              QStringLiteral("Folio 1, ") + DescriptionPolice(t.Police)
                  + QStringLiteral(", centré, Ch=-1, \"A1\", Attribut: Visible, "
                                   "ID: , [10,20]"));
    t.Text[1] = QStringLiteral("B");
    t.Attribut = {atInvisible_E, QStringLiteral("x")};
    EXPECT_TRUE(
        t.TexteInfo(QString()).endsWith(QStringLiteral("\"A1\" \"B\", Attribut: Invisible [Encadré], ID: x, [10,20]")));
    EXPECT_EQ(NomAttributTexte(atInvisible_C), QStringLiteral("Invisible [Caché]"));
    // A value outside the named attributes gives an empty name.
    EXPECT_EQ(NomAttributTexte(TAttributTexte(9)), QString());
}

TEST(Texte, TexteDuree)
{
    // Hours do not wrap into days: 90061 = 25*3600 + 60 + 1 gives 25h 1mn 1s.
    const std::pair<int, const char*> cas[] = {
        {3725, "1h 2mn 5s"}, {59, "0h 0mn 59s"}, {3600, "1h 0mn 0s"}, {0, "0h 0mn 0s"}, {90061, "25h 1mn 1s"}};
    for (const auto& [s, texte] : cas)
        EXPECT_EQ(TexteDuree(s), QString::fromUtf8(texte));
}

// ---- The list --------------------------------------------------------------------

TEST(ListTexte, Tris)
{
    const auto remplir = [](TTextes& l) {
        // a (R10) is on folio 2 at Y 30, b (R2) on folio 0 at Y 10, c (R9) on folio 1 at Y 20.
        // Font names, Text[1] and IDs are set so that other keys give other orders.
        TTexte* a = l.Ajouter(2, TPoint(0, 30), QStringLiteral("R10"), QStringLiteral("b"));
        TTexte* b = l.Ajouter(0, TPoint(0, 10), QStringLiteral("R2"), QStringLiteral("C"));
        TTexte* c = l.Ajouter(1, TPoint(0, 20), QStringLiteral("R9"), QStringLiteral("a"));
        a->Police.Nom = QStringLiteral("times");
        b->Police.Nom = QStringLiteral("Arial");
        c->Police.Nom = QStringLiteral("Courier");
        a->Attribut = {atInvisible_C, QStringLiteral("b")};
        b->Attribut = {atVisible, QStringLiteral("C")};
        c->Attribut = {atInvisible_E, QStringLiteral("a")};
    };
    const QStringList depart{"R10", "R2", "R9"};
    const QStringList parNombre{"R2", "R9", "R10"};
    struct Cas
    {
        int code;
        QStringList attendu;
    };
    // Codes 0, 9 and -1 leave the insertion order; each other code is checked against the order
    // its key yields for the three texts.
    const Cas cas[] = {
        {0, depart},
        {9, depart},
        {-1, depart},
        {1, parNombre},
        {2, {"R10", "R2", "R9"}},
        {3, {"R9", "R10", "R2"}},
        {4, parNombre},
        {5, parNombre},
        {6, parNombre},
        {7, parNombre},
        {8, {"R9", "R10", "R2"}},
    };
    for (const Cas& c : cas) {
        TTextes l;
        remplir(l);
        l.TrierSelonOrdre(c.code, taAlphaN);
        EXPECT_EQ(l.Textes0(), c.attendu) << c.code;
    }

    // Equal keys keep their order; null entries come first.
    TTextes l;
    remplir(l);
    // With every Y equal and a null inserted at 1, sort 1 under taIgnore must put the null first
    // and keep the three texts in their order.
    for (int i = 0; i < l.Count(); ++i)
        l.Texte(i)->Pos.Y = 5;
    l.Insert(1, nullptr);
    l.TrierSelonOrdre(1, taIgnore);
    EXPECT_EQ(l.Items(0), nullptr);
    l.Delete(0);
    EXPECT_EQ(l.Textes0(), depart);
}

TEST(ListTexte, ComptesEtSelections)
{
    TTextes l;
    // Folios 0, 0, 1 and 3 plus a trailing null entry, which every list method below must step
    // over.
    TTexte* a = l.Ajouter(0, TPoint(0, 0), QStringLiteral("12"));
    TTexte* b = l.Ajouter(0, TPoint(0, 0), QStringLiteral("x"));
    TTexte* c = l.Ajouter(1, TPoint(0, 0), QStringLiteral("012"));
    TTexte* d = l.Ajouter(3, TPoint(0, 0), QStringLiteral("+12"));
    l.Add(nullptr);
    b->ModifierInvisible(true);
    a->IndexChamp = 14;
    b->IndexChamp = 16;
    c->IndexChamp = 19;
    d->IndexChamp = 17;
    // With IndexChamp 14, 16, 19 and 17, two texts count as creation-date fields and one as an
    // updatable date.
    EXPECT_EQ(l.NbChampDateDeCreation(), 2);
    EXPECT_EQ(l.NbChampDateActualisable(), 1);
    // On folio 0, a is the only ordinary text and b the only hidden one.
    EXPECT_EQ(l.NbObjet(0, noNone), 1);
    EXPECT_EQ(l.NbObjet(0, noBZ_TexteInvisible), 1);
    EXPECT_EQ(l.NumeroPresent(12), a);
    // a is inserted back afterwards, so Delete here only removes its pointer; NumeroPresent then
    // finds c, whose 012 converts to 12.
    l.Delete(0);
    EXPECT_EQ(l.NumeroPresent(12), c);  // "012" is the integer 12; "+12" is not an integer here
    l.Insert(0, a);

    // Title-block form of the ordinary texts of one folio.
    l.ConvertirTexteEnCartouche(0);
    // Text[1] takes Text[0] only for visible texts of folio 0.
    EXPECT_EQ(a->Text[1], QStringLiteral("12"));
    EXPECT_TRUE(b->Text[1].isEmpty());  // hidden text
    EXPECT_TRUE(c->Text[1].isEmpty());  // other folio
    l.ViderT1();
    EXPECT_TRUE(a->Text[1].isEmpty());
    // CopierT0DansT1 copies for every text, whatever its folio or visibility.
    l.CopierT0DansT1();
    EXPECT_EQ(d->Text[1], QStringLiteral("+12"));

    // Attributes and IDs.
    l.ModifierAttribut(2, atVisible, QStringLiteral("G"));
    // After c's ID becomes lower-case g, selecting by ID G must skip c, since IDs compare by case.
    c->Attribut.ID = QStringLiteral("g");
    l.ModifierAttribut(1, atInvisible_G, QString());
    b->Attribut.Valeur = atInvisible_C;
    TListObjet cible;
    l.SelectionnerAttribut(1, atInvisible_G, QString(), cible);
    // The target is cleared before the second call but not the third, whose count of 3 shows it
    // adds nothing new.
    EXPECT_EQ(cible.Count(), 3);
    cible.Clear();
    l.SelectionnerAttribut(2, atVisible, QStringLiteral("G"), cible);
    EXPECT_EQ(cible.Count(), 3);
    EXPECT_EQ(cible.IndexOf(c), -1);
    l.SelectionnerAttribut(3, atVisible, QStringLiteral("G"), cible);
    EXPECT_EQ(cible.Count(), 3);
    TSetFolio set;
    InitSetFolio(0, set);
    AjouterFolioAuSet(1, set);
    // Counts texts with ID G on the folios in the set, here 0 and 1.
    EXPECT_EQ(l.NbID(set, QStringLiteral("G")), 2);

    // Fonts.
    TPolice p = Arial(500, 90);
    p.Nom = QStringLiteral("Courier New");
    p.Color = 255;
    // ModifierPolice_Autre takes the height from p but keeps each text's font name.
    l.ModifierPolice_Autre(p);
    EXPECT_EQ(a->Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(a->Police.Haut, 500);
    // ModifierPolice_Nom_Align sets both the name and the alignment.
    l.ModifierPolice_Nom_Align(p, 2);
    EXPECT_EQ(d->Police.Nom, QStringLiteral("Courier New"));
    EXPECT_EQ(d->AlignH, 2);
    l.ModifierCouleur(7);
    EXPECT_EQ(b->Police.Color, 7);
    c->Police.Nom = QStringLiteral("courier new");
    d->Police.Nom = QStringLiteral("Zzz Police Absente");
    QStringList polices;
    // Only folios 0 and 1 count, so d on folio 3 is left out, and c's lower-case name adds no
    // second entry.
    l.AddPolice(polices, set);
    EXPECT_EQ(polices, QStringList{QStringLiteral("Courier New")});

    ListePoliceAbsente.Vider();
    // Only d is reported, c's name being found despite its case; the entry holds the object,
    // nature name, Text[0], font name and folio.
    l.VerifierPoliceAbs();
    ASSERT_EQ(ListePoliceAbsente.Count(), 1);
    const TPoliceAbsente* pa = ListePoliceAbsente.PoliceAbsente(0);
    EXPECT_EQ(pa->Objet, d);
    EXPECT_EQ(pa->NatureObjet, QStringLiteral("Texte"));
    EXPECT_EQ(pa->InfoSup, QStringLiteral("+12"));
    EXPECT_EQ(pa->PoliceAbs, QStringLiteral("Zzz Police Absente"));
    EXPECT_EQ(pa->Folio, 3);
    ListePoliceAbsente.Vider();
    // The global list was emptied first, yet d still gets the new name while c keeps its own.
    l.RemplacerPoliceAbs(QStringLiteral("Arial"));
    EXPECT_EQ(d->Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(c->Police.Nom, QStringLiteral("courier new"));

    // ModifierPolice replaces the whole font, so c equals Arial(100) in every member.
    l.ModifierPolice(Arial(100), 6);
    EXPECT_EQ(c->Police, Arial(100));
    // All texts become hidden; folio 0 now has two, a and b.
    l.ModifierInvisible(true);
    EXPECT_EQ(l.NbObjet(0, noBZ_TexteInvisible), 2);

    // Freeing by nature.
    a->ModifierInvisible(false);
    // With a visible again, freeing every hidden text leaves a and the null entry.
    l.FreeDelete(noBZ_TexteInvisible);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Texte(0), a);
    EXPECT_EQ(l.Items(1), nullptr);
}

TEST(ListTexte, PermuterEtVide)
{
    TTexte a(0, TPoint(), QStringLiteral("a0"), QStringLiteral("a1"), 0, Arial(1));
    TTexte b(0, TPoint(), QStringLiteral("b0"), QString(), 0, Arial(1));
    // PermuterTexte swaps both strings of the two texts.
    a.PermuterTexte(b);
    EXPECT_EQ(a.Text, (std::array<QString, 2>{"b0", ""}));
    EXPECT_EQ(b.Text, (std::array<QString, 2>{"a0", "a1"}));
    // A text of spaces alone counts as empty; spaces around a letter do not.
    for (const char* vide : {"", "   "}) {
        a.Text[0] = QString::fromUtf8(vide);
        EXPECT_TRUE(a.IsVide());
    }
    a.Text[0] = QStringLiteral(" x ");
    EXPECT_FALSE(a.IsVide());
}

// ---- Title-block captions and remembered texts ------------------------------------

TEST(Texte, TablesDesChamps)
{
    // The two caption tables must agree for indexes 7 to 20.
    EXPECT_EQ(NomsChampsCartouche()[17], QStringLiteral("Compteur: Temps passé sur le schéma"));
    EXPECT_EQ(NomsChampsCartouche()[23], QStringLiteral("Dernière révision: Numéro (sur 2 chiffres )"));
    EXPECT_EQ(NomsChampsCartoucheFeuille()[6], QStringLiteral("Feuille: Nom de la feuille"));
    for (std::size_t i = 7; i < 21; ++i)
        EXPECT_EQ(NomsChampsCartoucheFeuille()[i], NomsChampsCartouche()[i]);
}

TEST(Texte, TextesMemorises)
{
    const TEtatProgramme etat;  // no remembered text yet, and none left behind
    MemoriserTexte(QString());  // an empty text equals an empty entry
    EXPECT_TRUE(TextesMemorises[0].isEmpty());
    MemoriserTexte(QStringLiteral("Alpha"));
    MemoriserTexte(QStringLiteral("Beta"));
    // A text already present in any case is not added again: ALPHA leaves Alpha second, behind the
    // later Beta, with its own spelling.
    MemoriserTexte(QStringLiteral("ALPHA"));
    EXPECT_EQ(TextesMemorises[0], QStringLiteral("Beta"));
    EXPECT_EQ(TextesMemorises[1], QStringLiteral("Alpha"));

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("dlg.ini"));
    MemoriserTexte(QStringLiteral("Gamma"));
    // Saved under keys tmt0 onward, newest first, so tmt2 holds Alpha, the oldest of the three.
    SauverTextesMemorises(ini, QStringLiteral("Dlg"));
    {
        const TIniFile f(ini);
        EXPECT_EQ(f.ReadSection(QStringLiteral("Dlg")), (QStringList{"tmt0", "tmt1", "tmt2"}));
        EXPECT_EQ(f.ReadString(QStringLiteral("Dlg"), QStringLiteral("tmt2"), QString()), QStringLiteral("Alpha"));
    }
    QStringList items{QStringLiteral("déjà")};
    // Items already in the list stay first; the history follows, newest first.
    RemplirComboTextesMemorises(items);
    EXPECT_EQ(items, (QStringList{"déjà", "Gamma", "Beta", "Alpha"}));

    // Sixteen more entries leave 15: t15 at index 0 down to t1 at index 14.
    for (int i = 0; i < 16; ++i)
        MemoriserTexte(QStringLiteral("t%1").arg(i));
    EXPECT_EQ(TextesMemorises[0], QStringLiteral("t15"));
    EXPECT_EQ(TextesMemorises[14], QStringLiteral("t1"));  // t0 pushed out

    // Loading replaces the whole history, leaving entries past the three saved ones empty.
    ChargerTextesMemorises(ini, QStringLiteral("Dlg"));
    EXPECT_EQ(TextesMemorises[0], QStringLiteral("Gamma"));
    EXPECT_EQ(TextesMemorises[2], QStringLiteral("Alpha"));
    EXPECT_TRUE(TextesMemorises[3].isEmpty());
    // A missing file logs no message and leaves the history as it was.
    TEnregistreurMessages messages;
    ChargerTextesMemorises(dir.filePath(QStringLiteral("absent.ini")), QStringLiteral("Dlg"));
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(TextesMemorises[0], QStringLiteral("Gamma"));  // no file: nothing changes
}
