/*
 * Tests the symbol record: a TSymbole written by Ecrire into a list of lines, one section after
 * another, and read back by Lire from a TStringListFile, plus the file wrappers EcrireFichier and
 * LireFichier. The helpers build expected field lines (Ligne), section headers (Entete), records
 * (Record) and line lists numbered from 1 (Liste), and SymboleComplet fills every stored part so
 * that a round trip reaches each section. The tests cover section order, re-reading to the same
 * lines, older, reordered or damaged records, and errors that name the file and line and leave the
 * target as it was. The last tests check the annex block that new symbols share until one of them
 * is written to.
 */
#include "foundation/ansi.h"
#include "foundation/champs.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/nombres.h"
#include "foundation/stringlistfile.h"
#include "foundation/version.h"
#include "model/arc.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/zonedessin.h"
#include "schematic/symbole.h"
#include "schematic/symbolefichier.h"
#include "support/affichagetypes.h"
#include "support/etatprogramme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Field separator: Ligne puts it after every field, so even the last field ends with it and an
// empty field is just this character.
const QChar P(0x00B7);

// Builds an expected record line: {"800", "400"} gives "800", P, "400", P; an empty list gives an
// empty string.
QString Ligne(std::initializer_list<const char*> champs)
{
    QString s;
    for (const char* c : champs)
        s += QString::fromUtf8(c) + P;
    return s;
}

// Goes through EntreSymbolesSection so the tests compare against the same header form the writer
// produces, not against hard-coded bytes.
QString Entete(const char* nom)
{
    return EntreSymbolesSection(QString::fromUtf8(nom));
}

// s is const, so Ecrire must be callable on a const symbol; each call starts from an empty list.
QStringList Record(const TSymbole& s)
{
    QStringList l;
    s.Ecrire(l);
    return l;
}

// Keeps only header lines, turned back into names, so section order can be compared without the
// data lines.
QStringList Sections(const QStringList& record)
{
    QStringList r;
    for (const QString& l : record)
        if (EstEnTeteSection(l))
            r << NomSection(l);
    return r;
}

TStringListFile Liste(const QStringList& lignes, const QString& fichier = QStringLiteral("essai.sch"))
{
    TStringListFile l;
    for (int i = 0; i < lignes.size(); ++i)
        l.Add(lignes[i], i + 1);
    l.SetNomFichier(fichier);
    return l;
}

// The unique_ptr frees the object if Add throws; it is released only after Add returns, leaving
// the list to hold it, and the raw pointer is returned so callers can go on setting it.
template <class T, class... A>
T* Ajouter(TListObjet& l, A&&... args)
{
    auto o = std::make_unique<T>(std::forward<A>(args)...);
    l.Add(o.get());
    return o.release();
}

/// A symbol that fills every stored part the record holds.
std::unique_ptr<TSymbole> SymboleComplet()
{
    auto s = std::make_unique<TSymbole>();
    s->Origine = TPoint(-150, 2540);
    s->SetFolio(2);
    s->Divers.Fichier = {QStringLiteral("Relais"), QStringLiteral("RT1")};
    s->Divers.Prix = 1234;
    s->Divers.Commentaire = QStringLiteral("Bobine 24 V, contacts à fermeture");
    s->Divers.Designator = QStringLiteral("K");
    s->Divers.AfficherNomBroche = false;
    s->Divers.PorteActive = 1;
    s->Divers.Taille = 8;
    s->Divers.Special = sVi_36;
    s->Divers.Orientation = -90;
    for (int i = 1; i <= 8; ++i) {
        s->Champ[i].Text = QStringLiteral("Champ %1 é").arg(i);
        // Odd fields visible and even ones hidden, so both values of the flag go through the
        // record.
        s->Champ[i].Visible = i % 2 == 1;
        // Fields 3 and 6 get alignment 6 and the others 2, giving the round trip more than one
        // value.
        s->Champ[i].AlignH = i % 3 == 0 ? 6 : 2;
        s->Champ[i].Police.Haut = 250 + i;
        s->Champ[i].Police.Angle = 90;
        s->Champ[i].Police.Style = fsBold | fsItalic;
    }
    Ajouter<TContour>(s->LCo, TPoint(0, 0), TPoint(1000, 0));
    Ajouter<TContour>(s->LCo, TPoint(1000, 0), TPoint(1000, -700), clRed);
    Ajouter<TArc>(s->LAr, TPoint(500, 500), 250, 30, 300, 15, asPle);
    auto* c = Ajouter<TCourbe>(s->LCb, TPoint(0, 700), TPoint(900, 700));
    c->PlacerPointControle();
    c->Extrem2 = {beFleche02, 150};
    c->Style = pDashDot;
    auto* z = Ajouter<TZoneDessin>(s->LZo);
    z->FormeTaille(TTaille(0, 0, 300, 200));
    z->ColorDef = false;
    z->Color = clGreen;
    Ajouter<TZoneDessin>(s->LFs)->FormeTaille(TTaille(-10, -10, 1010, 710));
    // Two pins that differ in every argument, so each pin field is checked with at least two
    // values.
    Ajouter<TBroche>(s->LBr, QStringLiteral("A1"), TPoint(0, 0), TPoint(-100, 50), TPoint(50, 50), TGenreBroche::clock,
                     droite, QStringLiteral("CLK"), 300, entree, digital, cmos, prPrioritaire);
    Ajouter<TBroche>(s->LBr, QStringLiteral("2"), TPoint(1000, 0), TPoint(900, 50), TPoint(1050, 50),
                     TGenreBroche::alim, gauche, QStringLiteral("VCC"), 200, neutre, eNone, tNone, prNone);
    Ajouter<TTexte>(s->LTe, 2, TPoint(100, 100), QStringLiteral("+"), QString(), 0, PoliceDefaut);
    Ajouter<TMiniDessin>(s->LMd, mdTrigger, TPoint(200, 200), TPoint(100, 80), QString());
    Ajouter<TMiniDessin>(s->LMd, mdTexte, TPoint(300, 200), TPoint(0, 150), QStringLiteral("&"));
    // Two gates with tables {1, 2} and {5, 6}.
    for (int g = 0; g < 2; ++g) {
        auto* p = Ajouter<TPorte>(s->LPo);
        p->Table[0] = 1 + 4 * g;
        p->Table[1] = 2 + 4 * g;
    }
    // With the two LWi entries below, ParamOstrune replaces %1 by 10k and %MODEL by an empty value
    // and leaves %2, which has no entry, as it is: the result is "X%nom 10k %2 " (see the check in
    // RelectureIdentiqueOctetPourOctet).
    s->ChaineOstrune = QStringLiteral("X%nom %1 %2 %MODEL");
    Ajouter<TOstrune>(s->LWi, QStringLiteral("%1"), QStringLiteral("R"), QStringLiteral("10k"));
    Ajouter<TOstrune>(s->LWi, QStringLiteral("%MODEL"), QStringLiteral("Modèle"), QString());
    // RefCroiseModif gives write access to the annex block; the SymboleAnnexe tests show that the
    // first such write gives the symbol a block of its own.
    s->RefCroiseModif().ID = 17;
    s->RefCroiseModif().Nature = nMaitre;
    s->RefCroiseModif().Maitre = {4, 2, 1};
    s->RefCroiseModif().Tableau.Pos = TPoint(1500, 900);
    s->RefCroiseModif().Tableau.NO = QStringLiteral("T");
    // Only rBo is added here; the mask checked in LigneDesReferencesCroisees also has rFo, rHo and
    // rPa, which this function never sets.
    s->RefCroiseModif().Tableau.AffP.Inclure(rBo);
    s->RefCroiseModif().Tableau.nbX = 7;
    s->RefCroiseModif().Tableau.Trait.BrushInt = bsCross;
    s->RefCroiseModif().Affichage = aListe;
    s->RefCroiseModif().TypNoNc = pNC;
    s->RefCroiseModif().TypCta = 3;
    s->RefCroiseModif().Contact = {true, true};
    auto* r = Ajouter<TRefCroise>(s->LRe);
    r->Fichier = {QStringLiteral("--- x Contacts"), QStringLiteral("RT1")};
    r->Libre = true;
    // The second link carries slave data and two contacts, so the read must rebuild a nested
    // contact list (checked as Count() == 2).
    auto* r2 = Ajouter<TRefCroise>(s->LRe);
    r2->Fichier = {QStringLiteral("--- x Contacts"), QStringLiteral("RT2")};
    r2->Esclave = {5, 3, QStringLiteral("13-14"), pNO, 2};
    r2->Contacts.Plusieurs = true;
    Ajouter<TContact>(r2->Contacts.LCt, pNO, QStringLiteral("13"), 1, QStringLiteral("A"));
    Ajouter<TContact>(r2->Contacts.LCt, pNC, QStringLiteral("21"), 0, QString());
    Ajouter<TContact>(s->LCt, pNC, QStringLiteral("11"), 0, QStringLiteral("1.2"));
    s->RefConstrModif() = {QStringLiteral("Maker"), QStringLiteral("A-1"), QStringLiteral("B-2"), QString()};
    s->LienExterneModif() = {QStringLiteral("www.exemple.fr"), QString(), QStringLiteral("doc.pdf"),
                             QStringLiteral("x")};
    s->VueArmoireModif().Localisation.Text = QStringLiteral("B7");
    s->VueArmoireModif().Localisation.Visible = true;
    s->VueArmoireModif().SymboleArmoire = {QStringLiteral("Armoire"), QStringLiteral("Relais 1")};
    s->VueArmoireModif().APlacer = false;
    s->VueArmoireModif().Rail = {true, 7};
    s->VueArmoireModif().SymboleSource = {QStringLiteral("3"), QStringLiteral("f"), QStringLiteral("c"),
                                          QStringLiteral("d")};
    s->VueArmoireModif().Dimension.Echelle = 0.5;
    s->VueArmoireModif().Dimension.Taille = QStringLiteral("45 x 80");
    s->VueArmoireModif().Dimension.Marge = {100, 200, 300, 400};
    s->ProduitDataModif()[1] = {QStringLiteral("RELAIS"), QStringLiteral("R24")};
    // An entry with an empty first part, so an empty field has to survive the round trip.
    s->ProduitDataModif()[3] = {QString(), QStringLiteral("seul")};
    s->VersionModif() = {8, 3, QStringLiteral("Base relais"), 12};
    s->ImageSVG.Present = true;
    s->ImageSVG.Pos = TPoint(-100, -200);
    s->ImageSVG.L = 1500;
    s->ImageSVG.H = 1000;
    s->ImageSVG.Visible = false;
    s->ImageSVG.Prop_Garder = false;
    s->ImageSVG.Prop_Ori = 1.5;
    s->ImageSVG.Fichier = QStringLiteral("relais.svg");
    // CreerImageSVG must come before SetLignes, which goes through the SVG pointer it creates.
    s->CreerImageSVG();
    s->ImageSVG.SVG->SetLignes({QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"15\" height=\"10\">"),
                                QStringLiteral("  <rect width=\"15\" height=\"10\"/>"), QStringLiteral("</svg>")});
    return s;
}

}  // namespace

TEST(SymboleRecord, SymboleNeufSectionsToujoursEcrites)
{
    // A new symbol still writes the seven annex sections and #FIN, with no list sections.
    const TSymbole s;
    const QStringList r = Record(s);
    EXPECT_EQ(Sections(r), (QStringList{"#Autre", "#RefCroise", "#RefConstructeur", "#LienInternet", "#VueArmoire",
                                        "#RefBaseData", "#VersionSymbole", "#FIN"}));
    // r[0] is the #Autre header; r[1] to r[3] pin the default data lines of a new symbol field by
    // field.
    EXPECT_EQ(r[1], Ligne({"800", "400"}));
    EXPECT_EQ(r[2], Ligne({"100", "", "", "", "Abr.", "1", "1", "1", "0", "0", "4", "0", "0", "0"}));
    EXPECT_EQ(r[3], Ligne({"Nom", "400", "1100", "1", "0", "Arial", "300", "0", "0", "0", "0"}));
}

TEST(SymboleRecord, RelectureIdentiqueOctetPourOctet)
{
    const auto s = SymboleComplet();
    const QStringList r = Record(*s);
    EXPECT_EQ(Sections(r), (QStringList{"#Autre",       "#Contour",         "#Arc",          "#Bezier",
                                        "#ZoneDessin",  "#FondUni",         "#Broche",       "#MDessin",
                                        "#TexteSym",    "#Porte",           "#Ostrune",      "#RefCroise",
                                        "#Contacts",    "#RefConstructeur", "#LienInternet", "#VueArmoire",
                                        "#RefBaseData", "#VersionSymbole",  "#ImageSVG",     "#FIN"}));
    TSymbole lu;
    lu.Lire(Liste(r));
    EXPECT_EQ(Record(lu), r);
    EXPECT_EQ(lu.Folio(), 2);
    EXPECT_EQ(lu.Origine, s->Origine);
    EXPECT_EQ(lu.Champ, s->Champ);
    EXPECT_EQ(lu.Divers, s->Divers);
    EXPECT_EQ(lu.ChaineOstrune, s->ChaineOstrune);
    EXPECT_EQ(lu.RefCroise(), s->RefCroise());
    EXPECT_EQ(lu.LRe.RefCroise(1)->Contacts.LCt.Count(), 2);
    // %1 became 10k and %MODEL became empty, while %2, which has no entry, stays.
    EXPECT_EQ(lu.ParamOstrune(), "X%nom 10k %2 ");
    EXPECT_EQ(lu.RefConstr(), s->RefConstr());
    EXPECT_EQ(lu.LienExterne(), s->LienExterne());
    EXPECT_EQ(lu.VueArmoire(), s->VueArmoire());
    EXPECT_EQ(lu.ProduitData(), s->ProduitData());
    EXPECT_EQ(lu.Version(), s->Version());
    EXPECT_TRUE(lu.ImageSVG.ChampsEgaux(s->ImageSVG));
    ASSERT_TRUE(lu.ImageSVG.SVG);
    EXPECT_EQ(lu.ImageSVG.SVG->Lignes(), s->ImageSVG.SVG->Lignes());
    EXPECT_EQ(lu.LCo.Count(), 2);
    // The texts read take the record's folio, 2.
    EXPECT_EQ(lu.LTe.Texte(0)->GetFolio(), 2);
}

TEST(SymboleRecord, SectionsDansUnAutreOrdre)
{
    const auto s = SymboleComplet();
    const QStringList r = Record(*s);
    // Cut the record into its sections and put them back in reverse order,
    // the closing header last.
    QList<QStringList> sections;
    // r[0] is a header, so a group already exists before the first data line and sections.last()
    // is never called on an empty list.
    for (const QString& l : r) {
        if (EstEnTeteSection(l))
            sections.append(QStringList());
        sections.last().append(l);
    }
    const QStringList fin = sections.takeLast();
    QStringList inverse;
    for (auto it = sections.crbegin(); it != sections.crend(); ++it)
        inverse += *it;
    inverse += fin;
    TSymbole lu;
    lu.Lire(Liste(inverse));
    EXPECT_EQ(Record(lu), r);
}

TEST(SymboleRecord, ChaineOstruneSeule)
{
    TSymbole s;
    s.ChaineOstrune = QStringLiteral("R%nom");
    const QStringList r = Record(s);
    const qsizetype i = r.indexOf(Entete("#Ostrune"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(r[i + 1], Ligne({"R%nom"}));
    EXPECT_TRUE(EstEnTeteSection(r[i + 2]));
}

TEST(SymboleRecord, ToleranceDesAnciensRecords)
{
    // A miscellany line of 13 fields (no orientation) and a size class of 0.
    QStringList r = Record(TSymbole());
    // r[2] is the line after the #Autre header; the preset orientation of 180 must become 0
    // because this line has no orientation field, and the size class of 0 comes back as 4.
    r[2] = Ligne({"100", "D", "F", "", "R", "1", "0", "1", "4", "0", "0", "1", "0"});
    TSymbole s;
    s.Divers.Orientation = 180;
    s.Lire(Liste(r));
    EXPECT_EQ(s.Divers.Orientation, 0);
    EXPECT_EQ(s.Divers.Taille, 4);
    EXPECT_EQ(s.Divers.Special, sBorne);
    EXPECT_FALSE(s.Divers.AfficherNomBroche);
    EXPECT_EQ(s.Folio(), 4);

    // A special kind this program does not name is kept as read.
    r[2] = Ligne({"100", "D", "F", "", "R", "1", "0", "1", "0", "0", "8", "97", "270", "0"});
    TSymbole k;
    k.Lire(Liste(r));
    EXPECT_EQ(int(k.Divers.Special), 97);
    EXPECT_EQ(k.Divers.Orientation, 270);
    EXPECT_EQ(k.EcrireDivers(), r[2]);

    // The maker reference's reserved field is never read back.
    TSymbole m;
    // The fourth field, "futur", is dropped on reading, while Ref2 takes the third field.
    m.LireRefConstr(Ligne({"N", "1", "2", "futur", "0"}));
    EXPECT_EQ(m.RefConstr().Futur, "");
    EXPECT_EQ(m.RefConstr().Ref2, "2");
}

TEST(SymboleRecord, LigneDesReferencesCroisees)
{
    const auto s = SymboleComplet();
    // The written line has 28 fields; f[25] and f[26] are the two contact flags set to {true,
    // true} in SymboleComplet.
    const QString ligne = s->EcrireRefCroise();
    const QStringList f = Champs(ligne);
    ASSERT_EQ(f.size(), 28);
    EXPECT_EQ(f[7], "NC") << "the closing-contact text comes first";
    EXPECT_EQ(f[8], "T");
    EXPECT_EQ(f[9], QString::number((1 << rFo) | (1 << rHo) | (1 << rPa) | (1 << rBo)));
    EXPECT_EQ(f[25], "1");
    EXPECT_EQ(f[26], "1");

    // A line written before the contact display existed keeps the flags.
    TSymbole ancien;
    ancien.RefCroiseModif().Contact = {true, false};
    ancien.RefCroiseModif().Tableau.nbY = 3;
    // The first 25 fields plus "0" give a 26-field line without the contact flags; reading it
    // takes the ID of 17 but keeps the preset flags {true, false}, and the row count nbY stays at
    // 3 because no field holds it.
    QStringList court = f.mid(0, 25);
    court << QStringLiteral("0");
    ancien.LireRefCroise(court.join(P) + P);
    EXPECT_EQ(ancien.RefCroise().ID, 17);
    EXPECT_TRUE(ancien.RefCroise().Contact.Afficher);
    EXPECT_FALSE(ancien.RefCroise().Contact.Plusieur);
    EXPECT_EQ(ancien.RefCroise().Tableau.nbY, 3) << "the row count is not stored";
    // A 20-field line throws EListError, and the ID of 17 from the previous read stays.
    EXPECT_THROW(ancien.LireRefCroise(f.mid(0, 20).join(P) + P), EListError);
    EXPECT_EQ(ancien.RefCroise().ID, 17);
}

TEST(SymboleRecord, LigneArmoire)
{
    TSymbole s;
    // Seventeen fields: the rail number 7 at index 4, then the rail flag, the scale at index 10
    // and the four margins 1 to 4 at indexes 12 to 15.
    const QString ligne = Ligne(
        {"A", "B", "1", "0", "7", "1", "2", "F", "C", "K", "0.5", "T", "1", "2", "3", "4", "0"});
    s.LireVueArmoire_Autre(ligne);
    EXPECT_EQ(s.VueArmoire().Rail.ID, 7);
    EXPECT_TRUE(s.VueArmoire().Rail.DejaPlace);
    EXPECT_DOUBLE_EQ(s.VueArmoire().Dimension.Echelle, 0.5);
    EXPECT_EQ(s.VueArmoire().Dimension.Marge, (TMarge{1, 2, 3, 4}));
    TSymbole virgule;
    virgule.LireVueArmoire_Autre(QString(ligne).replace(QStringLiteral("0.5"), QStringLiteral("0,5")));
    EXPECT_DOUBLE_EQ(virgule.VueArmoire().Dimension.Echelle, 0.5) << "either decimal separator reads";
    // The scale is written in the user's decimal form.
    EXPECT_EQ(s.EcrireVueArmoire_Autre(),
              QString(ligne).replace(QStringLiteral("0.5"), AdapterSeparateurDecimal(QStringLiteral("0.5"))))
        << "rail number, then rail flag";
    // A whole scale is written with no decimal part: 1.0 gives "1".
    s.VueArmoireModif().Dimension.Echelle = 1.0;
    EXPECT_EQ(Champs(s.EcrireVueArmoire_Autre())[10], "1");
    // "x" in the scale field throws EConvertError, and the rail number stays 7, so a line is read
    // whole or not at all.
    EXPECT_THROW(s.LireVueArmoire_Autre(
                     Ligne({"A", "B", "1", "0", "7", "1", "2", "F", "C", "K", "x", "T", "1", "2", "3", "4", "0"})),
                 EConvertError);
    EXPECT_EQ(s.VueArmoire().Rail.ID, 7) << "a line that does not read changes nothing";
}

TEST(SymboleRecord, ProportionDeLImage)
{
    TSymbole s;
    // The proportion is stored in thousandths: 1333 reads as 1.333, and 0.75 writes as 750. The
    // leading "1" marks the picture as present, and that creates the SVG object.
    s.LireImageSVG(Ligne({"1", "10", "20", "300", "400", "0", "1", "1333", "a.svg", "0"}));
    EXPECT_DOUBLE_EQ(s.ImageSVG.Prop_Ori, 1.333);
    EXPECT_TRUE(s.ImageSVG.SVG) << "a present picture exists";
    s.ImageSVG.Prop_Ori = 0.75;
    EXPECT_EQ(Champs(s.EcrireImageSVG())[7], "750");
}

TEST(SymboleRecord, ReferenceProduitEnTrop)
{
    QStringList r = Record(TSymbole());
    // The header is at i and its three product lines at i+1 to i+3; the fourth one, inserted at
    // i+4, is line i+5 in the list's numbering from 1.
    const qsizetype i = r.indexOf(Entete("#RefBaseData"));
    r.insert(i + 4, Ligne({"X", "Y", "0"}));
    TSymbole s;
    try {
        s.Lire(Liste(r));
        FAIL() << "a fourth product line is an error";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Ligne(), i + 5);
        EXPECT_TRUE(e.Cause().contains(QStringLiteral("#RefBaseData")));
    }
}

TEST(SymboleRecord, RecordMalFormeNeChangeRien)
{
    const auto s = SymboleComplet();
    const QStringList bon = Record(*s);
    struct Cas
    {
        const char* quoi;
        std::function<void(QStringList&)> abimer;
        // In every case below, the expected line is the 1-based number of the last line present
        // before what is missing, or of the line that does not read.
        int ligne;  // 1-based line of the error, 0 when the file has none
    };
    const int contour = int(bon.indexOf(Entete("#Contour")));
    const int vue = int(bon.indexOf(Entete("#VueArmoire")));
    const Cas cas[] = {
        {"a number that is not one",
         [](QStringList& r) { r[2].replace(QStringLiteral("1234"), QStringLiteral("12a")); }, 3},
        {"a short field line",
         [](QStringList& r) {
             r[5] = Ligne({"x", "1"});
         },
         6},
        {"a short contour line",
         [&](QStringList& r) {
             r[contour + 2] = Ligne({"1", "2", "3"});
         },
         contour + 3},
        {"a missing field line", [](QStringList& r) { r.removeAt(10); }, 10},
        {"a cabinet section of one line", [&](QStringList& r) { r.removeAt(vue + 2); }, vue + 2},
        {"no closing header", [](QStringList& r) { r.removeLast(); }, int(bon.size()) - 1},
        {"an empty version section", [](QStringList& r) { r.removeAt(r.indexOf(Entete("#VersionSymbole")) + 1); },
         int(bon.indexOf(Entete("#VersionSymbole"))) + 1},
    };
    for (const Cas& c : cas) {
        QStringList r = bon;
        c.abimer(r);
        TSymbole cible;
        // The target holds a contour and a field text before reading, so the Record comparison
        // after the catch shows that a failed read leaves it exactly as it was.
        Ajouter<TContour>(cible.LCo, TPoint(1, 2), TPoint(3, 4));
        cible.Champ[1].Text = QStringLiteral("avant");
        const QStringList avant = Record(cible);
        try {
            cible.Lire(Liste(r, QStringLiteral("/x/abime.sch")));
            ADD_FAILURE() << c.quoi << ": no error";
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.Fichier(), "/x/abime.sch") << c.quoi;
            EXPECT_EQ(e.Ligne(), c.ligne) << c.quoi << ": " << e.what();
            // The message must also carry the file name, not only Fichier().
            EXPECT_TRUE(e.Message().contains(QStringLiteral("abime.sch"))) << c.quoi;
        }
        EXPECT_EQ(Record(cible), avant) << c.quoi;
    }
}

TEST(SymboleRecord, ToutRecordAbimeDonneUneErreurDeFichierOuSeLit)
{
    // Every line of a full record removed, replaced by a stray field or
    // followed by the end of the list: the reading either succeeds or ends
    // with an error that names the file, and a failed reading changes nothing.
    const auto s = SymboleComplet();
    const QStringList bon = Record(*s);
    // Replacements: a stray field, an empty line, a #Porte header out of place, and three negative
    // numbers.
    const QStringList remplacements{QStringLiteral("x\u00B7"), QString(), QStringLiteral("\u00A4#Porte\u00A4"),
                                    QStringLiteral("-1\u00B7-1\u00B7-1\u00B7")};
    std::vector<QStringList> variantes;
    // Each line index gives six variants: the line removed, the record cut before it (empty for i
    // == 0), and the four replacements.
    for (int i = 0; i < bon.size(); ++i) {
        QStringList r = bon;
        r.removeAt(i);
        variantes.push_back(r);
        variantes.push_back(bon.mid(0, i));
        for (const QString& x : remplacements) {
            r = bon;
            r[i] = x;
            variantes.push_back(r);
        }
    }
    int erreurs = 0;
    for (const QStringList& r : variantes) {
        TSymbole cible;
        const QStringList avant = Record(cible);
        try {
            cible.Lire(Liste(r, QStringLiteral("abime.xsy")));
        } catch (const EErreurFichier& e) {
            ++erreurs;
            EXPECT_EQ(e.Fichier(), "abime.xsy");
            // Only failed reads are compared with the state before; a read that succeeds is
            // allowed to change the target.
            EXPECT_EQ(Record(cible), avant);
        }
    }
    // At least one variant has to fail, so the test cannot pass with a reader that accepts
    // everything.
    EXPECT_GT(erreurs, 0);
}

TEST(SymboleRecord, LectureAjouteAuxListesEtGardeLeReste)
{
    TSymbole s;
    // Lire adds to the lists it finds: one contour already here plus the two read from the record
    // gives 3.
    Ajouter<TContour>(s.LCo, TPoint(1, 2), TPoint(3, 4));
    Ajouter<TTexte>(s.LTe, 0, TPoint(), QStringLiteral("ancien"), QString(), 0, PoliceDefaut);
    s.ChaineOstrune = QStringLiteral("garde");
    const auto source = SymboleComplet();
    QStringList r = Record(*source);
    // Without its simulation section.
    const qsizetype debut = r.indexOf(Entete("#Ostrune"));
    // Drops the data lines up to the next header, then the #Ostrune header itself.
    while (!EstEnTeteSection(r[debut + 1]))
        r.removeAt(debut + 1);
    r.removeAt(debut);
    s.Lire(Liste(r));
    EXPECT_EQ(s.LCo.Count(), 3);
    EXPECT_EQ(s.ChaineOstrune, "garde") << "a section the record lacks keeps its value";
    // The text added with folio 0 moves to the record's folio, 2.
    EXPECT_EQ(s.LTe.Texte(0)->GetFolio(), 2) << "texts held move to the record's folio";
}

// ---- library files ----------------------------------------------------------------

class FichierSymbole : public TEtatProgrammeTest
{
protected:
    // The temporary folder and everything written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir FTemp;
    QString Chemin(const QString& relatif)
    {
        const QString c = FTemp.path() + u'/' + relatif;
        // Creates the parent folders, so writes through Chemin find their folder; the
        // missing-folder case in FichierAbimeOuAbsent builds its path without this call.
        QDir().mkpath(QFileInfo(c).path());
        return c;
    }
};

TEST_F(FichierSymbole, EnTeteEtVersion)
{
    TSymbole s;
    s.Divers.Taille = 0;
    TVersionLogiciel v;
    v.Haute = 6;
    v.Basse = 2;
    const QString f = Chemin(QStringLiteral("Bib/R.xsy"));
    s.EcrireFichier(f, v);
    // EcrireFichier corrects the size class of 0 to 4 on the symbol itself before writing it.
    EXPECT_EQ(s.Divers.Taille, 4) << "checked before writing";
    QFile fichier(f);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    EXPECT_FALSE(octets.contains("\xEF\xBB\xBF")) << "no byte-order mark";
    // Splitting on CRLF leaves an empty last element, because the last line also ends with CRLF.
    const QStringList lignes = DepuisAnsi(octets).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lignes[0], "<< Symbole Dravolin & Quarvelis>>");
    EXPECT_EQ(lignes[1], Entete("#Version"));
    EXPECT_EQ(lignes[2], Ligne({"6", "2"}));
    EXPECT_EQ(lignes[3], ChampTexte(TexteAuteur()) + ChampTexte(QStringLiteral("Faldren")));
    EXPECT_EQ(lignes[4], ChampTexte(TexteVersion(VersionLogiciel)));
    EXPECT_EQ(lignes[5], Entete("#Autre"));
    EXPECT_EQ(lignes.last(), "") << "every line ends with CRLF";
    EXPECT_EQ(lignes[lignes.size() - 2], Entete("#FIN"));
}

TEST_F(FichierSymbole, PetiteBibliothequeRelue)
{
    std::vector<std::unique_ptr<TSymbole>> ecrits;
    ecrits.push_back(SymboleComplet());
    ecrits.push_back(std::make_unique<TSymbole>());
    auto r = std::make_unique<TSymbole>();
    r->ArmoireRectangle(3000, 1500);
    r->Champ[1].Text = QStringLiteral("R?");
    r->Divers.Designator = QStringLiteral("R");
    ecrits.push_back(std::move(r));
    const QStringList noms{QStringLiteral("Relais/RT1.xsy"), QStringLiteral("Divers/Vide.xsy"),
                           QStringLiteral("Resistances/R 1-4W.xsy")};
    for (size_t i = 0; i < ecrits.size(); ++i)
        ecrits[i]->EcrireFichier(Chemin(noms[int(i)]), VersionLogiciel);

    for (size_t i = 0; i < ecrits.size(); ++i) {
        TSymbole lu;
        lu.LireFichier(Chemin(noms[int(i)]));
        const QFileInfo info(noms[int(i)]);
        // LireFichier takes the folder name and the base name from the path: "Relais/RT1.xsy"
        // gives "Relais" and "RT1".
        EXPECT_EQ(lu.Divers.Fichier.Dossier, info.path());
        EXPECT_EQ(lu.Divers.Fichier.Fichier, info.completeBaseName());
        // The names come from the path whatever the record said.
        ecrits[i]->Divers.Fichier = lu.Divers.Fichier;
        EXPECT_EQ(Record(lu), Record(*ecrits[i])) << noms[int(i)].toStdString();
    }
}

TEST_F(FichierSymbole, LignesVidesIgnorees)
{
    auto s = SymboleComplet();
    s->ImageSVG.SVG->SetLignes({QStringLiteral("<svg>"), QString(), QStringLiteral("</svg>")});
    const QString f = Chemin(QStringLiteral("B/S.xsy"));
    s->EcrireFichier(f, VersionLogiciel);
    QFile fichier(f);
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    QByteArray octets = fichier.readAll();
    // Inserts an empty CRLF line and a lone LF before the #Arc header; the read must still find
    // the one arc.
    octets.replace("\r\n\xA4#Arc\xA4", "\r\n\r\n\n\xA4#Arc\xA4");
    fichier.resize(0);
    fichier.write(octets);
    fichier.close();
    TSymbole lu;
    lu.LireFichier(f);
    EXPECT_EQ(lu.LAr.Count(), 1);
    EXPECT_EQ(lu.ImageSVG.SVG->Lignes(), (QStringList{"<svg>", "</svg>"})) << "the picture loses its empty lines";
}

TEST_F(FichierSymbole, FichierAbimeOuAbsent)
{
    const auto s = SymboleComplet();
    const QString f = Chemin(QStringLiteral("B/Abime.xsy"));
    s->EcrireFichier(f, VersionLogiciel);
    QFile fichier(f);
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    const QByteArray octets = fichier.readAll();
    // Cut in the middle of the record.
    fichier.resize(0);
    // Keeps only the first half of the bytes, so the record ends before #FIN.
    fichier.write(octets.left(octets.size() / 2));
    fichier.close();

    TSymbole lu;
    lu.Champ[1].Text = QStringLiteral("garde");
    try {
        lu.LireFichier(f);
        FAIL() << "a truncated file is an error";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Fichier(), f);
        EXPECT_GT(e.Ligne(), 0);
    }
    EXPECT_EQ(lu.Champ[1].Text, "garde");
    // The names are not set, because a failed read changes nothing.
    EXPECT_EQ(lu.Divers.Fichier.Fichier, "") << "the names are not taken from a file that did not read";

    EXPECT_THROW(lu.LireFichier(Chemin(QStringLiteral("B/absent.xsy"))), EErreurFichier);
    // Chemin is not used here, so the folder does not exist and the write fails.
    EXPECT_THROW(s->EcrireFichier(FTemp.path() + QStringLiteral("/pas/de/dossier/x.xsy"), VersionLogiciel),
                 EErreurFichier);
}

TEST_F(FichierSymbole, EcritureSansLesLiensDeReferencesCroisees)
{
    const auto s = SymboleComplet();
    const QString f = Chemin(QStringLiteral("B/Copie.xsy"));
    // Writes a copy without the cross-reference links; the checks below show that the ID and
    // Nature are reset and nbX goes back to 5, while the table position, the display mode and the
    // offered contacts stay.
    s->EcrireFichierDepuisSymbole(f);
    EXPECT_EQ(s->LRe.Count(), 2) << "the symbol itself keeps its links";
    TSymbole lu;
    lu.LireFichier(f);
    EXPECT_EQ(lu.Champ, s->Champ);
    EXPECT_TRUE(lu.LRe.IsVide());
    EXPECT_EQ(lu.RefCroise().ID, -1);
    EXPECT_EQ(lu.RefCroise().Nature, nNone);
    EXPECT_EQ(lu.RefCroise().Tableau.Pos, TPoint(1500, 900)) << "the table keeps its place";
    EXPECT_EQ(lu.RefCroise().Tableau.nbX, 5);
    EXPECT_EQ(lu.RefCroise().Affichage, aListe);
    EXPECT_EQ(lu.LCt.Count(), 1) << "the contacts offered stay";
    TStringListFile l;
    l.LoadFromFile(f);
    EXPECT_EQ(l[2], TexteVersionCourt(VersionLogiciel));
}

TEST_F(FichierSymbole, ActualiserLesEsclavesDansLeDossierDesSymboles)
{
    TSymbole esclave;
    // The slave has pins 14 and 13, and its contact with terminal 13 is what the master's link
    // must copy.
    Ajouter<TBroche>(esclave.LBr, QStringLiteral("14"), TPoint(), TPoint(), TPoint(), TGenreBroche::simpl, haut,
                     QString(), 100, entree, eNone, tNone, prNone);
    Ajouter<TBroche>(esclave.LBr, QStringLiteral("13"), TPoint(), TPoint(), TPoint(), TGenreBroche::simpl, haut,
                     QString(), 100, entree, eNone, tNone, prNone);
    Ajouter<TContact>(esclave.LCt, pNO, QStringLiteral("13"), 1, QString());
    esclave.RefCroiseModif().Contact.Plusieur = false;
    esclave.EcrireFichier(Chemin(QStringLiteral("Relais/Contacts/RT1.xsy")), VersionLogiciel);
    esclave.EcrireFichier(Chemin(QStringLiteral("Secret/x.xsy")), VersionLogiciel);

    // The library folder used for slaves; the second slave, under Secret, lies outside it.
    OptionDossier.QV_RepSym1 = FTemp.path() + QStringLiteral("/Relais/");
    TSymbole maitre;
    auto ajouter = [&](const char* dossier, const char* fichier) {
        auto* r = Ajouter<TRefCroise>(maitre.LRe);
        r->Fichier = {QString::fromUtf8(dossier), QString::fromUtf8(fichier)};
        r->Libre = true;
        return r;
    };
    TRefCroise* present = ajouter("Contacts", "RT1");
    TRefCroise* absent = ajouter("Contacts", "RT9");
    // ".." with "Secret/x" would reach the copy outside the library folder; the check below
    // expects it to stay unread.
    TRefCroise* dehors = ajouter("..", "Secret/x");
    maitre.ActualiserRefCPourInfo();

    EXPECT_EQ(present->Esclave.Position, "13-14");
    EXPECT_TRUE(present->Contacts.Plusieurs == false);
    ASSERT_EQ(present->Contacts.LCt.Count(), 1);
    EXPECT_EQ(present->GetContact(0)->Borne, "13");
    // A slave that cannot be read leaves its file name as the position.
    EXPECT_EQ(absent->Esclave.Position, "RT9");
    EXPECT_EQ(dehors->Esclave.Position, "Secret/x") << "a path that leaves the library folder is not read";
    EXPECT_TRUE(dehors->Contacts.LCt.IsVide());
}

TEST(SymboleRecord, TextesReservesDansLesChamps)
{
    TSymbole s;
    // The field separator, the header mark, CR and LF each become a space on the way through, so
    // "\r\n" gives two spaces.
    s.Champ[1].Text = QStringLiteral("a\u00B7b\u00A4c\r\nd");
    s.Divers.Commentaire = QStringLiteral("x\u00B7y");
    TSymbole lu;
    lu.Lire(Liste(Record(s)));
    EXPECT_EQ(lu.Champ[1].Text, "a b c  d");
    EXPECT_EQ(lu.Divers.Commentaire, "x y");
    // Field 2 still holds its default, so the field line kept its field count despite the reserved
    // characters.
    EXPECT_EQ(lu.Champ[2].Text, "Valeur") << "the line kept its fields";
}

// The cabinet data, cross-reference parameters, maker reference, links,
// product entries and version of a symbol live in one block that symbols
// keep as new symbols have them share; the first write gives a symbol a block
// of its own, and nothing written to one symbol shows in another.
TEST(SymboleAnnexe, PartageeTantQuElleEstCelleDUnSymboleNeuf)
{
    const TSymbole neuf;
    const TSymbole autre;
    EXPECT_TRUE(autre.AnnexeCommune(neuf));

    // A record of a new symbol, as every placed symbol of a generated
    // document has it, reads without a block of its own.
    TSymbole lu;
    lu.LireNouveau(Liste(Record(neuf)), 0, Record(neuf).size());
    EXPECT_TRUE(lu.AnnexeCommune(neuf));
    TSymbole relu;
    relu.Lire(Liste(Record(neuf)));
    EXPECT_TRUE(relu.AnnexeCommune(neuf));

    // A record that differs reads into a block of its own, and reads back the
    // same.
    const auto complet = SymboleComplet();
    TSymbole different;
    different.Lire(Liste(Record(*complet)));
    EXPECT_FALSE(different.AnnexeCommune(neuf));
    EXPECT_EQ(different.VueArmoire(), complet->VueArmoire());
    EXPECT_EQ(Record(different), Record(*complet));
    // InitChamp resets the block to the parts of a new symbol but keeps the brush of the table
    // style; with that brush differing, the block stays its own.
    different.InitChamp();
    EXPECT_EQ(different.RefCroise().Tableau.Trait.BrushInt, bsCross)
        << "the reset keeps this part of the table's style";
    EXPECT_FALSE(different.AnnexeCommune(neuf));

    TSymbole modifie;
    modifie.VueArmoireModif().APlacer = false;
    EXPECT_FALSE(modifie.AnnexeCommune(neuf));
    // An edited new symbol goes back to sharing once InitChamp restores the new-symbol parts.
    modifie.InitChamp();
    EXPECT_TRUE(modifie.AnnexeCommune(neuf)) << "back to the parts of a new symbol";
}

TEST(SymboleAnnexe, UneEcritureNeChangeQueSonSymbole)
{
    const TSymbole neuf;
    const QStringList recordNeuf = Record(neuf);
    // Each edit writes to one part of the block through a different path.
    const std::vector<std::pair<const char*, std::function<void(TSymbole&)>>> ecritures = {
        {"Modif", [](TSymbole& s) { s.VueArmoireModif().Localisation.Text = QStringLiteral("B7"); }},
        {"Set",
         [](TSymbole& s) {
             s.SetRefConstr({QStringLiteral("Maker"), QString(), QString(), QString()});
         }},
        {"produit",
         [](TSymbole& s) {
             s.SetProduitData(2, {QStringLiteral("RES"), QStringLiteral("R1")});
         }},
        {"version", [](TSymbole& s) { s.Version_MAJ(QStringLiteral("Base"), 4); }},
        {"deplacer", [](TSymbole& s) { s.Deplacer(TPoint(100, 200)); }},
        {"miroir", [](TSymbole& s) { s.Miroir2D(TPoint(0, 0), true); }},
        {"couleur", [](TSymbole& s) { s.ModifierColor(clRed, true); }},
        {"fond", [](TSymbole& s) { s.RetirerFondSymbole(nullptr); }},
    };
    for (const auto& [nom, ecrire] : ecritures) {
        SCOPED_TRACE(nom);
        TSymbole a;
        TSymbole b;
        // After AssignAutre, a shares b's block, so the write below must split them without
        // reaching b.
        a.AssignAutre(b);
        ecrire(a);
        EXPECT_NE(Record(a), recordNeuf);
        EXPECT_FALSE(a.AnnexeCommune(b));
        EXPECT_EQ(Record(b), recordNeuf) << "the other symbol is untouched";
        EXPECT_TRUE(b.AnnexeCommune(neuf));

        // A copy shares the written block until one of them writes again.
        const std::unique_ptr<TSymbole> copie(a.Dupliquer());
        EXPECT_TRUE(copie->AnnexeCommune(a));
        const QStringList recordA = Record(a);
        copie->VueArmoireModif().APlacer = !copie->VueArmoire().APlacer;
        EXPECT_EQ(Record(a), recordA);
        EXPECT_NE(Record(*copie), recordA);
    }
}
