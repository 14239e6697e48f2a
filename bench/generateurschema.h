#pragma once

#include "foundation/nombres.h"
#include "foundation/police.h"
#include "model/contour.h"
#include "model/folio.h"
#include "model/texte.h"
#include "schematic/broche.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <memory>
#include <tuple>

// Generated documents for the benchmarks: groups of ten objects (two two-pin
// symbols, four wires, a junction, two labels and a text), laid out in a grid
// on each sheet.

struct TGenerationSchema
{
    int GroupesParFeuille = 20;
    int GroupesParGrille = 20;  ///< groups before the grid starts again at its origin
    int Colonnes = 5;           ///< groups per row of the grid
    TPoint Origine{2000, 2000};
    TPoint Pas{4000, 6000};  ///< distance between groups
    /// Symbols with outlines and a negated pin, a bus among the wires and
    /// labels of two kinds, so that drawing meets more kinds of items.
    bool Varie = false;
};

inline constexpr int ObjetsParGroupe = 10;

inline TSymbole* NouveauSymboleGenere(int folio, TPoint o, int numero, bool varie)
{
    auto s = std::make_unique<TSymbole>();
    s->Origine = o;
    s->Champ[1].Text = QStringLiteral("R%1").arg(numero);
    s->Champ[1].Visible = true;
    s->Champ[1].Pos = TPoint(o.X + 400, o.Y - 500);
    s->Champ[2].Text = QStringLiteral("10k");
    s->Champ[2].Visible = true;
    s->Champ[2].Pos = TPoint(o.X + 400, o.Y + 500);
    if (varie) {
        s->LCo.Add(new TContour(TPoint(o.X + 400, o.Y - 200), TPoint(o.X + 800, o.Y - 200)));
        s->LCo.Add(new TContour(TPoint(o.X + 400, o.Y + 200), TPoint(o.X + 800, o.Y + 200)));
    } else {
        s->Divers.Designator = QStringLiteral("R");
    }
    const int longueur = varie ? 400 : 300;
    s->LBr.Add(new TBroche(QStringLiteral("1"), o, TPoint(o.X + 100, o.Y - 100), TPoint(o.X + 100, o.Y + 100),
                           TGenreBroche::simpl, varie ? gauche : droite, QStringLiteral("1"), longueur, neutre, eNone,
                           tNone, prNone));
    s->LBr.Add(new TBroche(QStringLiteral("2"), TPoint(o.X + 1200, o.Y), TPoint(o.X + 1100, o.Y - 100),
                           TPoint(o.X + 1100, o.Y + 100), varie ? TGenreBroche::negat : TGenreBroche::simpl,
                           varie ? droite : gauche, QStringLiteral("2"), longueur, neutre, eNone, tNone, prNone));
    s->SetFolio(folio);
    return s.release();
}

/// A document of about nbObjets objects.
inline std::unique_ptr<TSchema> GenererSchema(int nbObjets, const TGenerationSchema& g = {})
{
    auto s = std::make_unique<TSchema>();
    const int groupes = nbObjets / ObjetsParGroupe;
    int symbole = 0;
    for (int n = 0; n < groupes; ++n) {
        const int folio = n / g.GroupesParFeuille;
        if (folio == s->ListFo.Count()) {
            auto f = std::make_unique<TFolio>(QStringLiteral("Feuille %1").arg(folio + 1),
                                              EntierDeuxChiffres(folio + 1), folio, 2);
            f->CalculerCadreRepere();
            s->ListFo.Add(f.release());
        }
        const int k = n % g.GroupesParGrille;
        const TPoint o(g.Origine.X + (k % g.Colonnes) * g.Pas.X, g.Origine.Y + (k / g.Colonnes) * g.Pas.Y);
        s->ListS.Add(NouveauSymboleGenere(folio, o, ++symbole, g.Varie));
        s->ListS.Add(NouveauSymboleGenere(folio, TPoint(o.X + 2400, o.Y), ++symbole, g.Varie));
        s->ListF.Add(new TFilBus(TPoint(o.X + 1200, o.Y), TPoint(o.X + 2400, o.Y), fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X + 1800, o.Y), TPoint(o.X + 1800, o.Y + 2000), g.Varie ? bus : fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X - 800, o.Y), TPoint(o.X, o.Y), fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X + 3600, o.Y), TPoint(o.X + 3800, o.Y), fil, folio));
        auto j = std::make_unique<TJonction>(TPoint(o.X + 1800, o.Y));
        j->SetFolio(folio);
        s->ListJ.Add(j.release());
        for (const TPoint p : {TPoint(o.X - 600, o.Y), TPoint(o.X + 1800, o.Y + 1500)}) {
            const TTypeLabel genre = g.Varie ? (n % 2 ? la_siD : la_E_D) : la_sim;
            auto l = std::make_unique<TLabele>(p, QStringLiteral("N%1").arg(n), genre, 300);
            l->SetFolio(folio);
            s->ListLa.Add(l.release());
        }
        s->ListT.Add(
            new TTexte(folio, TPoint(o.X, o.Y + 3000), QStringLiteral("Étage %1").arg(n), QString(), 0, PoliceDefaut));
    }
    return s;
}

/// A document of A4 landscape sheets laid out as a drawing office would: on
/// each sheet, rows of two-pin symbols chained by wires, each row starting
/// and ending on a net label whose name repeats on every sheet (so the nets
/// join the sheets), and a wire with two junctions joining each row to the
/// next one. Ten rows of fifteen symbols make 150 symbols a sheet.
inline std::unique_ptr<TSchema> GenererSchemaFeuillesA4(int nbFeuilles, int lignes = 10, int colonnes = 15)
{
    auto s = std::make_unique<TSchema>();
    constexpr int X0 = 2000;
    constexpr int Y0 = 2400;
    constexpr int PasX = 1800;  // a symbol 12 mm wide, then 6 mm of wire
    constexpr int PasY = 1800;
    const char* const valeurs[] = {"10k", "4k7", "1k", "220", "47k", "100k"};
    int numero = 0;
    for (int folio = 0; folio < nbFeuilles; ++folio) {
        auto f = std::make_unique<TFolio>(QStringLiteral("Feuille %1").arg(folio + 1), EntierDeuxChiffres(folio + 1),
                                          folio, 2);
        f->Orientation = poLandscape;
        f->AffecterDimPage();
        f->CalculerDimTravail();
        f->CalculerCadreRepere();
        s->ListFo.Add(f.release());
        for (int r = 0; r < lignes; ++r) {
            const int y = Y0 + r * PasY;
            for (int c = 0; c < colonnes; ++c) {
                const TPoint o(X0 + c * PasX, y);
                TSymbole* sym = NouveauSymboleGenere(folio, o, ++numero, false);
                sym->Champ[2].Text = QString::fromLatin1(valeurs[numero % 6]);
                // A resistor's body between the two pins.
                const TPoint coins[] = {TPoint(o.X + 300, y - 150), TPoint(o.X + 900, y - 150),
                                        TPoint(o.X + 900, y + 150), TPoint(o.X + 300, y + 150)};
                for (int k = 0; k < 4; ++k)
                    sym->LCo.Add(new TContour(coins[k], coins[(k + 1) % 4]));
                s->ListS.Add(sym);
                if (c + 1 < colonnes)
                    s->ListF.Add(new TFilBus(TPoint(o.X + 1200, y), TPoint(o.X + PasX, y), fil, folio));
            }
            const int fin = X0 + (colonnes - 1) * PasX + 1200;
            s->ListF.Add(new TFilBus(TPoint(X0 - 800, y), TPoint(X0, y), fil, folio));
            s->ListF.Add(new TFilBus(TPoint(fin, y), TPoint(fin + 400, y), fil, folio));
            for (const auto& [p, texte, genre] :
                 {std::tuple(TPoint(X0 - 600, y), QStringLiteral("E%1").arg(r + 1), la_siG),
                  std::tuple(TPoint(fin + 200, y), QStringLiteral("S%1").arg(r + 1), la_siD)}) {
                auto l = std::make_unique<TLabele>(p, texte, genre, 250);
                l->SetFolio(folio);
                s->ListLa.Add(l.release());
            }
            if (lignes > 1) {
                // A wire down from the middle of a wire of this row to the
                // same point of the next row; a junction where it meets
                // each row.
                const int x = X0 + (colonnes / 2) * PasX + 1500;
                if (r + 1 < lignes)
                    s->ListF.Add(new TFilBus(TPoint(x, y), TPoint(x, y + PasY), fil, folio));
                auto j = std::make_unique<TJonction>(TPoint(x, y));
                j->SetFolio(folio);
                s->ListJ.Add(j.release());
            }
        }
    }
    return s;
}

/// A document of nbSymboles symbols (GenererSchema with five objects per
/// symbol) whose sheets are all transfer sheets and whose symbols carry a
/// simulation line, so that the SPICE netlist writes an element per symbol.
inline std::unique_ptr<TSchema> GenererSchemaSymboles(int nbSymboles)
{
    auto s = GenererSchema(nbSymboles * (ObjetsParGroupe / 2));
    for (int i = 0; i < s->ListS.Count(); ++i)
        if (TSymbole* sym = s->ListS.GetSymbole(i))
            sym->ChaineOstrune = QStringLiteral("<valeur>");
    s->ParamT.FUnique = false;
    ViderSetFolio(s->ParamT.SetF);
    for (int f = 0; f < s->ListFo.Count(); ++f)
        AjouterFolioAuSet(f, s->ParamT.SetF);
    return s;
}

/// An RC ladder of nbParts parts (a resistor and a capacitor a stage): each
/// stage's resistor runs from node N<k> to node N<k+1>, whose capacitor goes
/// down to a ground supply; the nodes are joined by their labels from stage
/// to stage and from sheet to sheet. Twenty-five stages a sheet; every sheet
/// is transferred.
inline std::unique_ptr<TSchema> GenererEchelleRC(int nbParts)
{
    auto s = std::make_unique<TSchema>();
    constexpr int EtagesParFeuille = 25;
    const int etages = nbParts / 2;
    for (int k = 0; k < etages; ++k) {
        const int folio = k / EtagesParFeuille;
        if (folio == s->ListFo.Count()) {
            auto f = std::make_unique<TFolio>(QStringLiteral("Feuille %1").arg(folio + 1),
                                              EntierDeuxChiffres(folio + 1), folio, 2);
            f->CalculerCadreRepere();
            s->ListFo.Add(f.release());
        }
        const int i = k % EtagesParFeuille;
        const int x = 2000 + (i % 5) * 4000;
        const int y = 2000 + (i / 5) * 4400;
        auto fil = [&](TPoint a, TPoint b) { s->ListF.Add(new TFilBus(a, b, ::fil, folio)); };
        auto label = [&](TPoint p, int noeud) {
            auto l = std::make_unique<TLabele>(p, QStringLiteral("N%1").arg(noeud), la_sim, 300);
            l->SetFolio(folio);
            s->ListLa.Add(l.release());
        };
        fil(TPoint(x - 800, y), TPoint(x, y));
        label(TPoint(x - 600, y), k);
        TSymbole* r = NouveauSymboleGenere(folio, TPoint(x, y), k + 1, false);
        r->Champ[2].Text = QStringLiteral("1k");
        r->ChaineOstrune = QStringLiteral("<valeur>");
        s->ListS.Add(r);
        fil(TPoint(x + 1200, y), TPoint(x + 2400, y));
        label(TPoint(x + 2200, y), k + 1);
        auto j = std::make_unique<TJonction>(TPoint(x + 1800, y));
        j->SetFolio(folio);
        s->ListJ.Add(j.release());
        const int xc = x + 1800;
        fil(TPoint(xc, y), TPoint(xc, y + 600));
        auto c = std::make_unique<TSymbole>();
        c->Origine = TPoint(xc, y + 600);
        c->Champ[1].Text = QStringLiteral("C%1").arg(k + 1);
        c->Champ[1].Visible = true;
        c->Champ[1].Pos = TPoint(xc + 400, y + 1000);
        c->Champ[2].Text = QStringLiteral("100n");
        c->Champ[2].Visible = true;
        c->Champ[2].Pos = TPoint(xc + 400, y + 1400);
        c->Divers.Designator = QStringLiteral("C");
        c->ChaineOstrune = QStringLiteral("<valeur>");
        c->LCo.Add(new TContour(TPoint(xc - 300, y + 1100), TPoint(xc + 300, y + 1100)));
        c->LCo.Add(new TContour(TPoint(xc - 300, y + 1300), TPoint(xc + 300, y + 1300)));
        c->LBr.Add(new TBroche(QStringLiteral("1"), TPoint(xc, y + 600), TPoint(xc - 100, y + 700),
                               TPoint(xc + 100, y + 700), TGenreBroche::simpl, bas, QStringLiteral("1"), 500, neutre,
                               eNone, tNone, prNone));
        c->LBr.Add(new TBroche(QStringLiteral("2"), TPoint(xc, y + 1800), TPoint(xc - 100, y + 1700),
                               TPoint(xc + 100, y + 1700), TGenreBroche::simpl, haut, QStringLiteral("2"), 500, neutre,
                               eNone, tNone, prNone));
        c->SetFolio(folio);
        s->ListS.Add(c.release());
        fil(TPoint(xc, y + 1800), TPoint(xc, y + 2400));
        auto g = std::make_unique<TSymbole>();
        g->Origine = TPoint(xc, y + 2400);
        g->Champ[1].Text = QStringLiteral("GND");
        g->LBr.Add(new TBroche(QStringLiteral("1"), g->Origine, g->Origine, g->Origine, TGenreBroche::alim, haut,
                               QStringLiteral("GND"), 300, neutre, eNone, tNone, prNone));
        g->SetFolio(folio);
        s->ListS.Add(g.release());
    }
    s->ParamT.FUnique = false;
    ViderSetFolio(s->ParamT.SetF);
    for (int f = 0; f < s->ListFo.Count(); ++f)
        AjouterFolioAuSet(f, s->ParamT.SetF);
    return s;
}
