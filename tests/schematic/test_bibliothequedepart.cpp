// The starter symbol library the program installs on a fresh account: every
// file reads and draws, sits on the grid, names its designator, and every
// symbol meant for simulation gives an element line ngspice reads.

#include "exportessai.h"
#include "lanceurngspice.h"
#include "model/canvasenregistreur.h"
#include "model/passedessin.h"

#include "foundation/fichiers.h"
#include "foundation/option.h"
#include "schematic/dessinsymbole.h"
#include "schematic/netlistspice.h"
#include "schematic/ostrune.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace {

const QString Racine = QStringLiteral(DRAVOLIN_TEST_DATA "/../../resources/bibliotheque/");

/// Every symbol file of the starter library, as "folder/name" without ".xsy".
QStringList FichiersBibliotheque()
{
    QStringList l;
    const QString dossier = Racine + QStringLiteral("symboles");
    QDirIterator it(dossier, {QStringLiteral("*.xsy")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        l << f.mid(dossier.size() + 1).chopped(4);
    }
    l.sort();
    return l;
}

std::unique_ptr<TSymbole> Lire(const QString& AEntree)
{
    auto s = std::make_unique<TSymbole>();
    s->LireFichier(Racine + QStringLiteral("symboles/") + AEntree + QStringLiteral(".xsy"));
    return s;
}

bool SurGrille(TPoint P, TPoint O)
{
    return (P.X - O.X) % 200 == 0 && (P.Y - O.Y) % 200 == 0;
}

class BibliothequeDepart : public PasseDessin
{
};

TEST_F(BibliothequeDepart, ChaqueSymboleSeLitEtSeDessine)
{
    const QStringList fichiers = FichiersBibliotheque();
    ASSERT_FALSE(fichiers.isEmpty());
    for (const QString& entree : fichiers) {
        SCOPED_TRACE(entree.toStdString());
        std::unique_ptr<TSymbole> s;
        ASSERT_NO_THROW(s = Lire(entree));
        EXPECT_EQ(s->Divers.Fichier.Dossier, entree.section(u'/', 0, 0));
        // The designator prefix in field 1 (a supply names its net there).
        EXPECT_FALSE(s->Divers.Designator.isEmpty());
        EXPECT_EQ(s->Champ[1].Text, s->Divers.Designator);
        EXPECT_TRUE(s->Champ[1].Visible);
        // Pins: numbered once each, their ends on the 2 mm grid about the
        // origin, so that a symbol snapped to the grid meets wires drawn on it.
        ASSERT_TRUE(s->HasBroche());
        QString double_;
        EXPECT_FALSE(s->LBr.BrocheDouble(double_)) << double_.toStdString();
        for (int i = 0; i < s->LBr.Count(); ++i) {
            const TBroche* b = s->LBr.Broche(i);
            EXPECT_TRUE(SurGrille(b->Pos, s->Origine)) << "pin " << b->Num.toStdString();
            EXPECT_GT(b->Long, 0);
        }
        // A body of a readable size: 3 mm at least, 45 mm (the ten-pin
        // connector) at most.
        TTaille t;
        ASSERT_TRUE(s->CalculerTaille_Contour(t));
        EXPECT_GE(std::max(t.Xmax - t.Xmin, t.Ymax - t.Ymin), 300);
        EXPECT_LE(std::max(t.Xmax - t.Xmin, t.Ymax - t.Ymin), 4500);
        // Drawn: lines of the body, the pins, the name.
        C.Vider();
        ASSERT_NO_THROW(DessinerSymbole(C, *s, true, true, true, 0));
        EXPECT_FALSE(C.Appels(gaLigne).empty() && C.Appels(gaArc).empty());
        bool nom = false;
        for (const TAppelCanvas& a : C.Appels())
            nom = nom || ((a.Genre == gaTexte || a.Genre == gaTexteVertical) && a.Texte == s->Champ[1].Text);
        EXPECT_TRUE(nom) << "field 1 is drawn";
    }
}

TEST_F(BibliothequeDepart, LesBoutonsDeSymbolesRapidesTrouventLeurFichier)
{
    // The quick-symbol buttons' default entries are written with "\" as the
    // Windows versions write them; each names a file of the library.
    TOption o;
    InitOptions(o);
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(o.Btn[n].Fichier.toStdString());
        ASSERT_TRUE(o.Btn[n].Fichier.contains(u'\\'));
        EXPECT_TRUE(
            QFileInfo(Racine + QStringLiteral("symboles/") + CheminLocal(o.Btn[n].Fichier) + QStringLiteral(".xsy"))
                .isFile());
    }
}

TEST_F(BibliothequeDepart, ModelesDePages)
{
    // normal.dm5 is A4 landscape with a title block whose fields the
    // document fills; the others A4 portrait and A3 landscape.
    struct TCas
    {
        const char* Nom;
        TPoint Page;
    };
    const TCas cas[] = {{"normal.dm5", TPoint(29700, 21000)},
                        {"A4 portrait.dm5", TPoint(21000, 29700)},
                        {"A3 paysage.dm5", TPoint(42000, 29700)}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSchema s;
        s.FileName = Racine + QStringLiteral("modeles/") + QString::fromUtf8(c.Nom);
        ASSERT_NO_THROW(s.LireFichier());
        ASSERT_EQ(s.ListFo.Count(), 1);
        const TFolio* f = s.ListFo.Folio(0);
        EXPECT_EQ(f->DimPage, c.Page);
        QList<int> champs;
        for (int i = 0; i < f->LCartoucheTex.Count(); ++i)
            champs << f->LCartoucheTex.Texte(i)->IndexChamp;
        for (int code : {0, 3, 6, 7, 13})
            EXPECT_TRUE(champs.contains(code)) << "title-block field " << code;
        EXPECT_GE(f->LCartoucheDst.Count(), 4);
    }
}

// ---- simulation ----

class BibliothequeSpice : public exportessai::ExportTest
{
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        if (ngspice::Programme().isEmpty())
            GTEST_SKIP() << "ngspice is not installed";
    }
};

/// The ".model" or ".subckt" lines a symbol's comment asks for ("modèle
/// .model ..." or "sous-circuit .subckt ... / ... / .ends").
QStringList DirectivesDuCommentaire(const QString& ACommentaire)
{
    for (const QString& cle : {QStringLiteral("modèle "), QStringLiteral("sous-circuit ")}) {
        const qsizetype i = ACommentaire.indexOf(cle);
        if (i >= 0)
            return ACommentaire.mid(i + cle.size()).split(QStringLiteral(" / "));
    }
    return {};
}

TEST_F(BibliothequeSpice, ChaqueElementEstLuParNgspice)
{
    int simules = 0;
    for (const QString& entree : FichiersBibliotheque()) {
        std::unique_ptr<TSymbole> lu = Lire(entree);
        QString raison;
        if (!IsSimulable(lu->LBr, lu->ChaineOstrune, lu->IsAlim(), lu->IsSpecial(), raison))
            continue;
        SCOPED_TRACE(entree.toStdString());
        if (lu->IsAlimGND())
            continue;  // no line: the ground is node 0
        ++simules;
        reseau::TDoc d;
        d.S.FileName = Chemin(QStringLiteral("essai.dv5"));
        TSymbole* s = lu.release();
        s->Positionner(TPoint(10000, 10000));
        if (!s->IsAlim())
            s->Champ[1].Text += u'1';
        d.S.ListS.Add(s);
        // Each pin's own wire, outward, its net named N<number>; each node
        // held to ground so that ngspice finds a DC path.
        QStringList directives;
        for (int i = 0; i < s->LBr.Count(); ++i) {
            const TBroche* b = s->LBr.Broche(i);
            const TPoint v = VecteurSens(400, b->Sens);
            const TPoint dehors(b->Pos.X + v.X, b->Pos.Y + v.Y);
            d.Fil(b->Pos, dehors);
            if (s->IsAlim()) {
                directives << QStringLiteral("R_%1 %1 0 1k").arg(s->Champ[1].Text);
            } else {
                const QString noeud = QStringLiteral("N") + b->Num;
                d.Label(dehors, noeud);
                directives << QStringLiteral("R_%1 %1 0 1Meg").arg(noeud);
            }
        }
        directives << DirectivesDuCommentaire(s->Divers.Commentaire);
        for (int k = 0; k < directives.size(); ++k)
            exportessai::Texte(d, TPoint(1000, 1000 + 500 * k), u'|' + directives[k]);
        const QString cir = Chemin(QStringLiteral("essai.cir"));
        ASSERT_EQ(CreerFichierCIR(d.S, cir, false, Contexte()), 0) << TextesJournal().join(u'\n').toStdString();
        const QString noeud = s->IsAlim() ? s->Champ[1].Text : QStringLiteral("N") + s->LBr.Broche(0)->Num;
        const ngspice::TResultat r = ngspice::Executer(cir,
                                                       {QStringLiteral("op"),
                                                        QStringLiteral("echo RESULTAT $&v(%1)").arg(noeud.toLower())});
        EXPECT_TRUE(r.Accepte()) << r.Sortie.toStdString();
        // A DC source gives its value between its pins across the two 1 MOhm.
        if (entree.contains(QStringLiteral("V continue")))
            EXPECT_NEAR(r.Resultat(), 2.5, 1e-6) << r.Sortie.toStdString();
    }
    // The sources, passives, semiconductors, the amplifier and the supplies.
    EXPECT_GE(simules, 20);
}

}  // namespace
