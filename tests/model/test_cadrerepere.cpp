#include "foundation/erreurs.h"
#include "model/cadrerepere.h"
#include "model/folio.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString L(const char* texte)
{
    return QString::fromUtf8(texte).replace(u'|', QChar(0x00B7));
}

using TTraitLigne = std::pair<TPoint, TPoint>;

std::vector<TTraitLigne> Lignes(const TCadreRepere& c)
{
    std::vector<TTraitLigne> r;
    for (int i = 0; i < c.LDst.Count(); ++i) {
        const TDessinDsT* d = c.LDst.Dessin(i);
        r.emplace_back(d->A1, d->A2);
    }
    return r;
}

/// An A4 portrait sheet in a frame model, its frames generated.
struct FeuilleA4
{
    explicit FeuilleA4(int modele) : f(QStringLiteral("Feuille"), QStringLiteral("01"), 0, modele)
    {
        f.CalculerCadreRepere();
    }
    TFolio f;
};

/// The label texts a frame generated, as (position, text) pairs.
std::vector<TEtiquetteRepere> Etiquettes(const TCadreRepere& c)
{
    std::vector<TEtiquetteRepere> r;
    for (int i = 0; i < c.LTex.Count(); ++i)
        r.push_back({c.LTex.Texte(i)->Pos, c.LTex.Texte(i)->Text[0]});
    return r;
}

template <class T>
std::vector<T> Joindre(std::vector<T> a, const std::vector<T>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<TEtiquetteRepere> Attendues(const std::vector<QString>& textes, TPoint premier, TPoint pas)
{
    std::vector<TEtiquetteRepere> r;
    for (size_t i = 0; i < textes.size(); ++i)
        r.push_back({TPoint(premier.X + int(i) * pas.X, premier.Y + int(i) * pas.Y), textes[i]});
    return r;
}

std::vector<QString> Lettres(int n)
{
    std::vector<QString> r;
    for (int i = 0; i < n; ++i)
        r.push_back(QString(QChar(u'A' + i)));
    return r;
}

std::vector<QString> Chiffres(int premier, int n)
{
    std::vector<QString> r;
    for (int i = 0; i < n; ++i)
        r.push_back(QString::number(premier + i));
    return r;
}

}  // namespace

TEST(CadreRepere, A4ModeleQuatreBandes)
{
    FeuilleA4 a4(2);
    const TFolio& f = a4.f;
    EXPECT_EQ(f.CH.Debut, 1400);
    EXPECT_EQ(f.CH.Fin, 20400);
    EXPECT_EQ(f.CH.NbZone(), 14);
    EXPECT_EQ(f.CG.Debut, 1400);
    EXPECT_EQ(f.CG.Fin, 29100);
    EXPECT_EQ(f.CG.NbZone(), 21);

    // Top band: outer edge, inner edge, ticks; bottom band the same. The
    // last 800 units of each band have no tick.
    std::vector<TTraitLigne> h = {{{900, 900}, {20900, 900}}, {{1400, 1400}, {20400, 1400}}};
    for (int k = 1; k <= 14; ++k)
        h.push_back({{1400 + 1300 * k, 900}, {1400 + 1300 * k, 1400}});
    h.push_back({{900, 29600}, {20900, 29600}});
    h.push_back({{1400, 29100}, {20400, 29100}});
    for (int k = 1; k <= 14; ++k)
        h.push_back({{1400 + 1300 * k, 29600}, {1400 + 1300 * k, 29100}});
    EXPECT_EQ(Lignes(f.CH), h);

    std::vector<TTraitLigne> g = {{{900, 29600}, {900, 900}}, {{1400, 1400}, {1400, 29100}}};
    for (int k = 1; k <= 21; ++k)
        g.push_back({{900, 1400 + 1300 * k}, {1400, 1400 + 1300 * k}});
    g.push_back({{20900, 900}, {20900, 29600}});
    g.push_back({{20400, 1400}, {20400, 29100}});
    for (int k = 1; k <= 21; ++k)
        g.push_back({{20900, 1400 + 1300 * k}, {20400, 1400 + 1300 * k}});
    EXPECT_EQ(Lignes(f.CG), g);

    // Every generated line is a frame line on the sheet's folio.
    const TDessinDsT* d = f.CH.LDst.Dessin(0);
    EXPECT_EQ(d->Tipe, dst_lign);
    EXPECT_EQ(d->Style, f.CH.Style);
    EXPECT_EQ(d->Style.Width, 5);

    // Labels "A" to "N" centred on their zones, tops at 1000 and 29200.
    EXPECT_EQ(Etiquettes(f.CH), Joindre(Attendues(Lettres(14), {2050, 1000}, {1300, 0}),
                                        Attendues(Lettres(14), {2050, 29200}, {1300, 0})));
    // "1" to "21" centred on the vertical bands (half a font height up).
    EXPECT_EQ(Etiquettes(f.CG), Joindre(Attendues(Chiffres(1, 21), {1150, 1900}, {0, 1300}),
                                        Attendues(Chiffres(1, 21), {20650, 1900}, {0, 1300})));
    // Each label is an ordinary text of the sheet, centred, in the frame's
    // font.
    const TTexte* t = f.CG.LTex.Texte(0);
    EXPECT_EQ(t->AlignH, 6);
    EXPECT_EQ(t->Police, f.CG.Police);
    EXPECT_EQ(t->Police.Haut, 300);
    EXPECT_TRUE(t->Text[1].isEmpty());
    EXPECT_EQ(t->GetFolio(), 0);
    EXPECT_EQ(t->IndexChamp, -1);
}

TEST(CadreRepere, A4ModeleQuatreSansBandeBasNiDroite)
{
    FeuilleA4 a4(4);
    const TFolio& f = a4.f;
    EXPECT_EQ(f.AutourBas, 4000);
    EXPECT_EQ(f.AutourHaut, 500);
    EXPECT_EQ(f.AutourDroit, 500);
    EXPECT_EQ(f.AutourGauche, 500);
    EXPECT_EQ(f.CH.Debut, 1400);
    EXPECT_EQ(f.CH.Fin, 20900);
    EXPECT_EQ(f.CH.NbZone(), 15);  // exactly 15 zones "A" to "O"
    EXPECT_EQ(f.CG.Debut, 1400);
    EXPECT_EQ(f.CG.Fin, 26100);
    EXPECT_EQ(f.CG.NbZone(), 19);

    std::vector<TTraitLigne> h = {{{900, 900}, {20900, 900}}, {{1400, 1400}, {20900, 1400}}};
    for (int k = 1; k <= 15; ++k)
        h.push_back({{1400 + 1300 * k, 900}, {1400 + 1300 * k, 1400}});
    h.push_back({{20900, 900}, {20900, 1400}});   // closing line across the top band
    h.push_back({{900, 26100}, {20900, 26100}});  // outer bottom edge
    EXPECT_EQ(Lignes(f.CH), h);

    std::vector<TTraitLigne> g = {{{900, 26100}, {900, 900}}, {{1400, 1400}, {1400, 26100}}};
    for (int k = 1; k <= 19; ++k)
        g.push_back({{900, 1400 + 1300 * k}, {1400, 1400 + 1300 * k}});
    g.push_back({{900, 26100}, {1400, 26100}});   // closing line across the left band
    g.push_back({{20900, 900}, {20900, 26100}});  // outer right edge
    EXPECT_EQ(Lignes(f.CG), g);
    EXPECT_EQ(Etiquettes(f.CH), Attendues(Lettres(15), {2050, 1000}, {1300, 0}));
    EXPECT_EQ(Etiquettes(f.CG), Attendues(Chiffres(1, 19), {1150, 1900}, {0, 1300}));
}

TEST(CadreRepere, ModelesSansBande)
{
    FeuilleA4 rien(0);
    EXPECT_TRUE(rien.f.CH.LDst.IsVide());
    EXPECT_TRUE(rien.f.CG.LDst.IsVide());
    EXPECT_TRUE(rien.f.CH.LTex.IsVide());
    EXPECT_TRUE(rien.f.CG.LTex.IsVide());
    EXPECT_FALSE(rien.f.Encadre);

    FeuilleA4 cadre(1);
    EXPECT_EQ(Lignes(cadre.f.CH),
              (std::vector<TTraitLigne>{{{900, 900}, {20900, 900}}, {{900, 29600}, {20900, 29600}}}));
    EXPECT_EQ(Lignes(cadre.f.CG),
              (std::vector<TTraitLigne>{{{900, 29600}, {900, 900}}, {{20900, 900}, {20900, 29600}}}));
}

TEST(CadreRepere, SensDecroissantEtDebutAZero)
{
    TFolio f(QStringLiteral("F"), QStringLiteral("01"), 3, 2);
    f.ModelePerso = true;
    f.CH.Sens = sDecroissant;
    f.CG.Sens = sDecroissant;
    f.CG.DebuterA0 = true;
    f.CH.DebuterA0 = true;  // letters ignore it
    f.CalculerCadreRepere();
    EXPECT_EQ(f.CH.Debut, 20400);
    EXPECT_EQ(f.CH.Fin, 1400);
    // Zone 1, "A", at the right end of the band.
    const auto h = f.CH.EtiqueterBandeH(1000);
    ASSERT_EQ(h.size(), 14u);
    EXPECT_EQ(h.front(), (TEtiquetteRepere{{19750, 1000}, QStringLiteral("A")}));
    EXPECT_EQ(h.back(), (TEtiquetteRepere{{2850, 1000}, QStringLiteral("N")}));
    EXPECT_EQ(f.CH.LDst.Dessin(2)->A1, TPoint(19100, 900));  // first tick
    // Zone 1 at the bottom, labelled "0".
    const auto g = f.CG.EtiqueterBandeG(1150);
    EXPECT_EQ(g.front(), (TEtiquetteRepere{{1150, 29100 + 650 - 1300 - 150}, QStringLiteral("0")}));
    EXPECT_EQ(g.back().Texte, QStringLiteral("20"));
    // Every graphic is on the sheet's folio.
    EXPECT_EQ(f.CG.LDst.Dessin(5)->GetFolio(), 3);
    EXPECT_EQ(f.CG.LTex.Texte(5)->GetFolio(), 3);
    EXPECT_EQ(f.CH.LTex.Texte(0)->Text[0], QStringLiteral("A"));
    EXPECT_EQ(f.CH.LTex.Texte(0)->Pos, TPoint(19750, 1000));

    EXPECT_EQ(f.PositionH({20399, 0}), QStringLiteral("A"));
    EXPECT_EQ(f.PositionH({20400 - 1300, 0}), QStringLiteral("B"));
    EXPECT_EQ(f.PositionV({0, 29000}), QStringLiteral("0"));
}

TEST(CadreRepere, PositionDUnPoint)
{
    FeuilleA4 a4(2);
    const TFolio& f = a4.f;
    struct Cas
    {
        TPoint p;
        const char* h;
        const char* v;
    };
    const Cas cas[] = {
        {{1399, 1399}, "A", "1"},                            // one unit before Debut: the truncated quotient is 0
        {{1400, 1400}, "A", "1"}, {{2700, 2700}, "B", "2"},  // one zone size after Debut
        {{2699, 2699}, "A", "1"}, {{19000, 28000}, "N", "21"},
        {{101, 101}, "A", "1"},  // d = -1299: still the quotient 0
        {{100, 100}, "", "0"},   // d = -1300: the zone before the first
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(f.PositionH(c.p), QString::fromUtf8(c.h)) << c.p.X;
        EXPECT_EQ(f.PositionV(c.p), QString::fromUtf8(c.v)) << c.p.Y;
    }
}

TEST(CadreRepere, BandeTropCourteEtAnglesDePolice)
{
    TFolio f(QStringLiteral("F"), QStringLiteral("01"), 0, 2);
    f.ModelePerso = true;
    f.CH.DimA = 30000;  // longer than the band
    f.CH.V2 = false;
    f.CG.V2 = false;
    f.CalculerCadreRepere();
    EXPECT_EQ(f.CH.NbZone(), 0);
    EXPECT_TRUE(f.CH.LTex.IsVide());
    // Edges and closing line, no tick; the outer bottom edge of the frame.
    EXPECT_EQ(Lignes(f.CH), (std::vector<TTraitLigne>{{{900, 900}, {20900, 900}},
                                                      {{1400, 1400}, {20900, 1400}},
                                                      {{20900, 900}, {20900, 1400}},
                                                      {{900, 29600}, {20900, 29600}}}));

    // Turned labels: half a font height aside.
    TCadreRepere c(tChiffre);
    c.Debut = 1000;
    c.Fin = 3600;
    c.Police.Haut = 300;
    c.Police.Angle = 90;
    EXPECT_EQ(c.EtiqueterBandeH(50), Attendues(Chiffres(1, 2), {1500, 200}, {1300, 0}));
    EXPECT_EQ(c.EtiqueterBandeG(50), Attendues(Chiffres(1, 2), {-100, 1650}, {0, 1300}));
    c.Police.Angle = 270;
    EXPECT_EQ(c.EtiqueterBandeH(50), Attendues(Chiffres(1, 2), {1800, 200}, {1300, 0}));
    EXPECT_EQ(c.EtiqueterBandeG(50), Attendues(Chiffres(1, 2), {200, 1650}, {0, 1300}));
    c.Police.Angle = 45;  // placed as a horizontal label
    EXPECT_EQ(c.EtiqueterBandeH(50), Attendues(Chiffres(1, 2), {1650, 50}, {1300, 0}));
}

TEST(CadreRepere, LigneDeReglagesRelue)
{
    const char* lignes[] = {
        "1|1|500|1300|0|1|Arial|300|0|0|0|0|5|0|0|1|16777215|0|0|",
        "0|1|750|1000|1|0|Times New Roman|250|90|255|3|255|10|2|0|1|0|1|0|",
    };
    for (const char* t : lignes) {
        TCadreRepere c(tChiffre);
        c.Lire(L(t));
        EXPECT_EQ(c.EcrireFichier(), L(t));
    }
    TCadreRepere c(tChiffre);
    c.Lire(L(lignes[1]));
    EXPECT_FALSE(c.V1);
    EXPECT_EQ(c.Largeur, 750);
    EXPECT_EQ(c.Sens, sDecroissant);
    EXPECT_EQ(c.Repere, tChiffre);
    EXPECT_EQ(c.Police.Nom, QStringLiteral("Times New Roman"));
    EXPECT_EQ(c.Style.StyleL, pPoint2);
    EXPECT_TRUE(c.DebuterA0);

    // A zone size of 0 read from a file becomes 10: the zones can be counted.
    c.Lire(L("1|1|500|0|0|1|Arial|300|0|0|0|0|5|0|0|1|16777215|0|0|"));
    EXPECT_EQ(c.DimA, 10);

    const QString avant = c.EcrireFichier();
    EXPECT_THROW(c.Lire(L("1|1|500|1300|0|1|Arial|300|0|0|0|0|5|0|0|1|")), EListError);
    EXPECT_THROW(c.Lire(L("1|1|500|1300|0|1|Arial|300|0|0|0|0|5|0|0|1|1|x|0|")), EConvertError);
    EXPECT_EQ(c.EcrireFichier(), avant);
}

TEST(CadreRepere, CopieEtTextes)
{
    TCadreRepere a(tLettre);
    a.V2 = false;
    a.DimA = 900;
    a.Debut = 1400;
    a.Fin = 20000;
    a.AjouterLigne(0, {0, 0}, {1, 1});
    TCadreRepere b(tChiffre);
    b.Assign(a);
    EXPECT_EQ(b.EcrireFichier(), a.EcrireFichier());
    EXPECT_EQ(b.Debut, 1400);
    EXPECT_EQ(b.Fin, 20000);
    EXPECT_TRUE(b.LDst.IsVide());  // graphics are not copied

    EXPECT_EQ(a.TexteInfo(), QStringLiteral("vis1=vrai, vis2=faux, Larg=500, DimA=900, Sens=Croissant, Rep.=Lettre, ")
                                 + DescriptionPolice(a.Police) + QStringLiteral(", ") + DescriptionTraitStyle(a.Style));
    b.Repere = tChiffre;
    b.Sens = sDecroissant;
    b.DebuterA0 = true;
    EXPECT_TRUE(b.TexteInfo().contains(QStringLiteral("Sens=Decroissant, Rep.=Chiffre(0,1,2...)")));
    b.DebuterA0 = false;
    EXPECT_TRUE(b.TexteInfo().contains(QStringLiteral("Rep.=Chiffre(1,2,3...)")));
    EXPECT_EQ(a.TexteInfo1(), QStringLiteral("Début=1400, Fin=20000"));
}

TEST(CadreRepere, NombreDeZonesBorne)
{
    // A zone size of 10 on a huge page: the generation keeps the first
    // zones only instead of exhausting memory.
    TFolio f(QStringLiteral("F"), QStringLiteral("01"), 0, 2);
    f.ModelePerso = true;
    f.DimPage = TPoint(2000000000, 29700);
    f.CH.DimA = 10;
    f.CH.V2 = false;
    f.CalculerCadreRepere();
    EXPECT_EQ(f.CH.NbZone(), TCadreRepere::NbZoneMax);
    EXPECT_EQ(f.CH.LDst.Count(), 2 + TCadreRepere::NbZoneMax + 1);
    EXPECT_EQ(f.CH.LTex.Count(), TCadreRepere::NbZoneMax);
}
