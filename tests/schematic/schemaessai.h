#pragma once

// Small documents built in memory for the document tests.

#include "foundation/champs.h"
#include "foundation/nombres.h"
#include "foundation/police.h"
#include "foundation/stringlistfile.h"
#include "schematic/broche.h"
#include "schematic/connexion.h"
#include "schematic/contextereseau.h"
#include "schematic/netlistcommun.h"
#include "schematic/oscommand.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace essai {

template <class T>
T* Ajouter(TListObjet& l, std::unique_ptr<T> o)
{
    l.Add(o.get());
    return o.release();
}

/// A new sheet appended at the end, as the editor makes one.
inline TFolio* AjouterFolio(TSchema& s, const QString& nom)
{
    const int n = s.ListFo.Count();
    auto f = std::make_unique<TFolio>(nom, EntierDeuxChiffres(n + 1), n, 0);
    f->CalculerCadreRepere();
    return Ajouter(s.ListFo, std::move(f));
}

/// A two-pin resistor at AOrigine on AFolio named ANom.
inline TSymbole* AjouterSymbole(TSchema& s, int AFolio, TPoint AOrigine, const QString& ANom)
{
    auto sy = std::make_unique<TSymbole>();
    sy->Origine = AOrigine;
    sy->Champ[1].Text = ANom;
    sy->Champ[2].Text = QStringLiteral("10k");
    sy->Divers.Designator = QStringLiteral("R");
    const TPoint o = AOrigine;
    sy->LBr.Add(new TBroche(QStringLiteral("1"), o, TPoint(o.X + 100, o.Y - 100), TPoint(o.X + 100, o.Y + 100),
                            TGenreBroche::simpl, droite, QStringLiteral("A"), 300, neutre, eNone, tNone, prNone));
    sy->LBr.Add(new TBroche(QStringLiteral("2"), TPoint(o.X + 1200, o.Y), TPoint(o.X + 1100, o.Y - 100),
                            TPoint(o.X + 1100, o.Y + 100), TGenreBroche::simpl, gauche, QStringLiteral("B"), 300,
                            neutre, eNone, tNone, prNone));
    sy->SetFolio(AFolio);
    return Ajouter(s.ListS, std::move(sy));
}

inline TFilBus* AjouterFil(TSchema& s, int AFolio, TPoint A1, TPoint A2)
{
    return Ajouter(s.ListF, std::make_unique<TFilBus>(A1, A2, fil, AFolio));
}

inline TJonction* AjouterJonction(TSchema& s, int AFolio, TPoint P)
{
    auto j = std::make_unique<TJonction>(P);
    j->SetFolio(AFolio);
    return Ajouter(s.ListJ, std::move(j));
}

inline TLabele* AjouterLabel(TSchema& s, int AFolio, TPoint P, const QString& ATexte)
{
    auto l = std::make_unique<TLabele>(P, ATexte, la_sim, 300);
    l->SetFolio(AFolio);
    return Ajouter(s.ListLa, std::move(l));
}

inline TTexte* AjouterTexte(TSchema& s, int AFolio, TPoint P, const QString& ATexte)
{
    return Ajouter(s.ListT, std::make_unique<TTexte>(AFolio, P, ATexte, QString(), 0, PoliceDefaut));
}

inline TOSCommand* AjouterCommande(TSchema& s, int AFolio, const QString& ATexte)
{
    auto c = std::make_unique<TOSCommand>(AFolio);
    c->Text = ATexte;
    return Ajouter(s.ListWc, std::move(c));
}

/// One object of every kind (but images, which need a file) on AFolio.
inline void RemplirFolio(TSchema& s, int AFolio)
{
    const int d = AFolio * 100;
    AjouterSymbole(s, AFolio, TPoint(5000 + d, 5000), QStringLiteral("R%1").arg(AFolio + 1));
    AjouterFil(s, AFolio, TPoint(3000 + d, 5000), TPoint(5000 + d, 5000));
    AjouterJonction(s, AFolio, TPoint(4000 + d, 5000));
    AjouterLabel(s, AFolio, TPoint(3500 + d, 5000), QStringLiteral("VCC"));
    Ajouter(s.ListE,
            std::make_unique<TEntreBus>(TPoint(2000 + d, 4000), TPoint(2200 + d, 4200), QStringLiteral("D0"), 4))
        ->SetFolio(AFolio);
    AjouterTexte(s, AFolio, TPoint(1000 + d, 1000), QStringLiteral("Alimentation"));
    auto zt = std::make_unique<TZoneTexte>(AFolio);
    zt->Line = QStringList{QStringLiteral("ligne 1"), QStringLiteral("ligne 2")};
    Ajouter(s.ListZt, std::move(zt));
    auto zn = std::make_unique<TZoneNote>(AFolio);
    zn->Line = QStringList{QStringLiteral("à revoir")};
    zn->Note.Titre.Text = QStringLiteral("Note");
    zn->Note.Titre.Visible = true;
    zn->Pos = TPoint(1500 + d, 1500);
    Ajouter(s.ListZn, std::move(zn));
    TTraitStyle style;
    Ajouter(s.ListDst,
            std::make_unique<TDessinDsT>(AFolio, dst_rect, TPoint(600 + d, 600), TPoint(900 + d, 900), style));
    auto dat = std::make_unique<TDessinDaT>(AFolio);
    dat->A1 = TPoint(700 + d, 700);
    dat->A2 = TPoint(1700 + d, 700);
    dat->Text = QStringLiteral("U1");
    dat->Police = PoliceDefaut;
    Ajouter(s.ListDat, std::move(dat));
    Ajouter(s.ListDcb, std::make_unique<TDessinCourbe>(AFolio, TPoint(800 + d, 800), TPoint(1800 + d, 1200)));
    AjouterCommande(s, AFolio, QStringLiteral(".tran 1m"));
}

/// The number of objects of each list lying on AFolio, in the order ListS,
/// ListF, ListJ, ListLa, ListE, ListT, ListZt, ListZn, ListDst, ListDat,
/// ListDcb, ListLo, ListWc.
inline std::vector<int> Comptes(const TSchema& s, int AFolio)
{
    return {s.ListS.NombreObjet(AFolio),   s.ListF.NombreObjet(AFolio),   s.ListJ.NombreObjet(AFolio),
            s.ListLa.NombreObjet(AFolio),  s.ListE.NombreObjet(AFolio),   s.ListT.NombreObjet(AFolio),
            s.ListZt.NombreObjet(AFolio),  s.ListZn.NombreObjet(AFolio),  s.ListDst.NombreObjet(AFolio),
            s.ListDat.NombreObjet(AFolio), s.ListDcb.NombreObjet(AFolio), s.ListLo.NombreObjet(AFolio),
            s.ListWc.NombreObjet(AFolio)};
}

/// The lines the document writes.
inline QStringList Lignes(TSchema& s)
{
    TStringListFile sl;
    s.EcrireLignes(sl);
    return sl.Lignes();
}

/// A line list as a reader receives it from a file.
inline TStringListFile Liste(const QStringList& lignes, const QString& fichier = QStringLiteral("essai.dv5"))
{
    TStringListFile l;
    for (int i = 0; i < lignes.size(); ++i)
        l.Add(lignes[i], i + 1);
    l.SetNomFichier(fichier);
    return l;
}

/// Equal line lists; otherwise the first line that differs, readably.
inline ::testing::AssertionResult MemesLignes(const QStringList& a, const QStringList& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return ::testing::AssertionFailure()
                   << "line " << i + 1 << ": \"" << a[i].toStdString() << "\" != \"" << b[i].toStdString() << "\"";
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " lines != " << b.size() << " lines";
    return ::testing::AssertionSuccess();
}

/// The lines without the sheets' view sections, which copies of sheets do
/// not carry.
inline QStringList SansVues(const QStringList& lignes)
{
    QStringList r;
    bool vue = false;
    for (const QString& l : lignes) {
        if (EstEnTeteSection(l))
            vue = l == EntreSymbolesSection(QStringLiteral("#VueFolio"));
        if (!vue)
            r.append(l);
    }
    return r;
}

/// The nets of a document as its tracing finds them: each as the sorted pins
/// it joins ("C1.1 R2.1"), then, with ANoms, the names it carries (labels,
/// bus entries, supplies) in brackets ("R2.1 [OUT]"); sorted.
inline QStringList Reseaux(const TSchema& S, bool ANoms = false)
{
    TListRech rech;
    rech.Init(S.ListS, S.ListF, S.ListJ, S.ListLa, S.ListE, TModeVRE::Transfert);
    const TSymboleDeBroche symboles(S.ListS);
    QStringList res;
    rech.PourChaqueReseau([&](int, TListRech& net) {
        TListBro b;
        net.BrocheDuReseau(b);
        QStringList p;
        for (int i = 0; i < b.Count(); ++i)
            p << symboles.Symbole(b.Broche(i))->Champ[1].Text + u'.' + b.Broche(i)->Num;
        p.sort();
        if (!ANoms) {
            res << p.join(u' ');
            return;
        }
        QStringList noms;
        for (int i = 0; i < net.Count(); ++i)
            for (const QString& n : {net.Rech(i)->Label1, net.Rech(i)->Label2})
                if (!n.isEmpty() && !noms.contains(n))
                    noms << n;
        noms.sort();
        if (!p.isEmpty() || !noms.isEmpty())
            res << p.join(u' ') + QStringLiteral(" [") + noms.join(u' ') + u']';
    });
    res.sort();
    return res;
}

}  // namespace essai
