// The starter symbol library the program installs on a fresh account: every
// file reads and draws, sits on the grid, names its designator, and every
// symbol meant for simulation gives an element line ngspice reads.

#include "donneesessai.h"
#include "exportessai.h"
#include "lanceurngspice.h"
#include "model/canvasenregistreur.h"
#include "model/passedessin.h"

#include "foundation/fichiers.h"
#include "foundation/option.h"
#include "model/folio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/genrespecial.h"
#include "schematic/netlistspice.h"
#include "schematic/ostrune.h"
#include "schematic/vre.h"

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
        // A CMOS supply has none: it joins the net of its name alone.
        ASSERT_EQ(s->HasBroche(), !s->IsAlimCMOS());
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
            FAIL() << "ngspice is missing (scripts/install-deps.sh installs it)";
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
        if (lu->IsAlimGND() || lu->IsAlimCMOS())
            continue;  // no line: the ground is node 0, a CMOS supply sets the logic levels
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
        if (entree.contains(QStringLiteral("V continue"))) {
            EXPECT_NEAR(r.Resultat(), 2.5, 1e-6) << r.Sortie.toStdString();
        }
    }
    // The sources, passives, semiconductors, the amplifier and the supplies.
    EXPECT_GE(simules, 20);
}

// ---- the rule check ----

/// A starter symbol placed with its origin at AP and, unless it is a supply
/// (whose name is its net's), numbered ANumero.
TSymbole* Placer(reseau::TDoc& d, const QString& AEntree, TPoint AP, int ANumero)
{
    std::unique_ptr<TSymbole> s = Lire(AEntree);
    s->Positionner(AP);
    if (!s->IsAlim())
        s->Champ[1].Text += QString::number(ANumero);
    TSymbole* r = s.release();
    d.S.ListS.Add(r);
    return r;
}

/// A small correct circuit of starter symbols around AEntree: each drawn pin
/// on a wire of its own, whose end is labelled N<k>; on each such net a
/// resistor of the library, its other pin wired to a ground supply.
TSymbole* CircuitCorrect(reseau::TDoc& d, const QString& AEntree)
{
    TSymbole* s = Placer(d, AEntree, TPoint(20000, 20000), 1);
    int k = 0;
    for (int i = 0; i < s->LBr.Count(); ++i) {
        const TBroche* b = s->LBr.Broche(i);
        if (!s->BrocheVisible(*b))
            continue;
        const QString reseau = QStringLiteral("N%1").arg(++k);
        const TPoint v = VecteurSens(800, b->Sens);
        const TPoint bout(b->Pos.X + v.X, b->Pos.Y + v.Y);
        d.Fil(b->Pos, bout);
        d.Label(bout, reseau);
        const TSymbole* r = Placer(d, QStringLiteral("Ostrune - Générique/R (Résistance)"),
                                   TPoint(4000, 4000 + 2000 * k), 100 + k);
        const TPoint r1 = r->LBr.Broche(0)->Pos;
        const TPoint r2 = r->LBr.Broche(1)->Pos;
        d.Fil(TPoint(r1.X - 800, r1.Y), r1);
        d.Label(TPoint(r1.X - 800, r1.Y), reseau);
        d.Fil(r2, TPoint(r2.X + 800, r2.Y));
        Placer(d, QStringLiteral("Ostrune - Générique/VGND"), TPoint(r2.X + 800, r2.Y), 0);
    }
    return s;
}

class BibliothequeVerification : public exportessai::ExportTest
{
protected:
    /// The check in mode AMode; its fatal errors, one line each.
    QStringList ErreursFatales(reseau::TDoc& d, TModeVRE AMode)
    {
        Essai.VRE.Mode = uint8_t(AMode);
        TListObjet l;
        LancerVRE(d.S, l, Contexte());
        QStringList erreurs;
        for (int i = 0; i < l.Count(); ++i)
            if (const TVRE* m = l.Objet<TVRE>(i); m->Tipe == stop)
                erreurs << m->Msg() + QStringLiteral(" : ") + m->InfoJournal;
        l.FreeObjetPointe();
        if (erreurs.isEmpty()) {
            EXPECT_TRUE(d.S.ParamT.VerifOK);
        }
        return erreurs;
    }
};

TEST_F(BibliothequeVerification, ChaqueSymboleSimulableSeVerifieSansErreurFatale)
{
    // Every symbol meant for simulation, each in a small correct circuit:
    // the check before a netlist (the default one) and the check before a
    // simulation find no fatal error, whichever footprint field is used.
    const QStringList simulables = {
        QStringLiteral("Logique/Alim CMOS"),
        QStringLiteral("Optique/led"),
        QStringLiteral("Ostrune - Générique/C (Condensateur)"),
        QStringLiteral("Ostrune - Générique/C polarisé (Condensateur)"),
        QStringLiteral("Ostrune - Générique/D (Diode)"),
        QStringLiteral("Ostrune - Générique/D Schottky (Diode)"),
        QStringLiteral("Ostrune - Générique/D Zener (Diode)"),
        QStringLiteral("Ostrune - Générique/L (Inductance)"),
        QStringLiteral("Ostrune - Générique/M canal N (MOSFET)"),
        QStringLiteral("Ostrune - Générique/M canal P (MOSFET)"),
        QStringLiteral("Ostrune - Générique/Q NPN (T bipolaire)"),
        QStringLiteral("Ostrune - Générique/Q PNP (T bipolaire)"),
        QStringLiteral("Ostrune - Générique/R (Résistance)"),
        QStringLiteral("Ostrune - Générique/VCC"),
        QStringLiteral("Ostrune - Générique/VDD"),
        QStringLiteral("Ostrune - Générique/VEE"),
        QStringLiteral("Ostrune - Générique/VGND"),
        QStringLiteral("Ostrune - Générique/X AOP (Ampli op)"),
        QStringLiteral("Ostrune - Sources/I alternative (Source de courant)"),
        QStringLiteral("Ostrune - Sources/I continue (Source de courant)"),
        QStringLiteral("Ostrune - Sources/I impulsion (Source de courant)"),
        QStringLiteral("Ostrune - Sources/I sinus (Source de courant)"),
        QStringLiteral("Ostrune - Sources/V alternative (Source de tension)"),
        QStringLiteral("Ostrune - Sources/V continue (Source de tension)"),
        QStringLiteral("Ostrune - Sources/V impulsion (Source de tension)"),
        QStringLiteral("Ostrune - Sources/V sinus (Source de tension)"),
    };
    // The table names every simulable symbol of the library.
    QStringList trouves;
    for (const QString& entree : FichiersBibliotheque()) {
        std::unique_ptr<TSymbole> s = Lire(entree);
        QString raison;
        if (IsSimulable(s->LBr, s->ChaineOstrune, s->IsAlim(), s->IsSpecial(), raison))
            trouves << entree;
    }
    EXPECT_EQ(trouves, simulables);

    for (const QString& entree : simulables)
        for (const TModeVRE mode : {TModeVRE::Transfert, TModeVRE::Simulation})
            for (const bool cms : {false, true}) {
                SCOPED_TRACE(entree.toStdString() + (mode == TModeVRE::Transfert ? ", netlist" : ", simulation")
                             + (cms ? ", CMS" : ""));
                reseau::TDoc d;
                d.S.ParamT.EmpCMS = cms;
                CircuitCorrect(d, entree);
                EXPECT_EQ(ErreursFatales(d, mode), QStringList());
            }
}

TEST_F(BibliothequeVerification, Le74HC00DitQuelleAlimentationLaVerificationCherche)
{
    // Its comment names the supply kind the simulation check asks for, and
    // the library symbol of that kind.
    const std::unique_ptr<TSymbole> u = Lire(QStringLiteral("Logique/74HC00 (4 portes NAND)"));
    EXPECT_TRUE(u->Divers.Commentaire.contains(TexteTypeSpecial(sAlimCMOS))) << u->Divers.Commentaire.toStdString();
    EXPECT_TRUE(u->Divers.Commentaire.contains(QStringLiteral("Alim CMOS"))) << u->Divers.Commentaire.toStdString();
    const QString alim = QStringLiteral("Logique/Alim CMOS");
    ASSERT_TRUE(QFileInfo::exists(Racine + QStringLiteral("symboles/") + alim + QStringLiteral(".xsy")));
    EXPECT_TRUE(Lire(alim)->IsAlimCMOS());

    // A gate alone stops the simulation check; with that supply it passes.
    reseau::TDoc seul;
    CircuitCorrect(seul, QStringLiteral("Logique/74HC00 (4 portes NAND)"));
    EXPECT_EQ(ErreursFatales(seul, TModeVRE::Simulation),
              QStringList(QStringLiteral("Présence de CI CMOS sans alimentation CMOS : U1")));
    reseau::TDoc alimente;
    CircuitCorrect(alimente, QStringLiteral("Logique/74HC00 (4 portes NAND)"));
    Placer(alimente, alim, TPoint(30000, 4000), 0);
    EXPECT_EQ(ErreursFatales(alimente, TModeVRE::Simulation), QStringList());
    EXPECT_EQ(ErreursFatales(alimente, TModeVRE::Transfert), QStringList());
}

TEST_F(BibliothequeVerification, Le74HC00AlimentationsMontreesEtReliees)
{
    // U1 with its supply pins shown, each wired to the supply of its name,
    // and the CMOS supply: no check stops (the supply pins are left out of
    // the simulation), and none asks for the supply pins to be shown.
    reseau::TDoc d;
    TSymbole* u = CircuitCorrect(d, QStringLiteral("Logique/74HC00 (4 portes NAND)"));
    u->Divers.AfficherAlim = true;
    int alims = 0;
    for (int i = 0; i < u->LBr.Count(); ++i) {
        const TBroche* b = u->LBr.Broche(i);
        if (b->Genre != TGenreBroche::alim)
            continue;
        ++alims;
        const TPoint v = VecteurSens(800, b->Sens);
        const TPoint bout(b->Pos.X + v.X, b->Pos.Y + v.Y);
        d.Fil(b->Pos, bout);
        const QString alim = b->Nom == u"GND" ? QStringLiteral("VGND") : b->Nom;
        Placer(d, QStringLiteral("Ostrune - Générique/") + alim, bout, 0);
    }
    EXPECT_EQ(alims, 2);
    Placer(d, QStringLiteral("Logique/Alim CMOS"), TPoint(30000, 4000), 0);
    for (const TModeVRE mode : {TModeVRE::Transfert, TModeVRE::Simulation, TModeVRE::EcritureCIR}) {
        SCOPED_TRACE(int(mode));
        Essai.VRE.Mode = uint8_t(mode);
        TListObjet l;
        LancerVRE(d.S, l, Contexte());
        QStringList messages;
        for (int i = 0; i < l.Count(); ++i) {
            const TVRE* m = l.Objet<TVRE>(i);
            messages << m->Msg() + QStringLiteral(" : ") + m->InfoJournal;
            EXPECT_NE(m->Tipe, stop) << messages.back().toStdString();
        }
        l.FreeObjetPointe();
        EXPECT_TRUE(d.S.ParamT.VerifOK) << messages.join(u'\n').toStdString();
        for (const QString& m : std::as_const(messages)) {
            EXPECT_FALSE(m.contains(QStringLiteral("électrique non défini"))) << m.toStdString();
            EXPECT_FALSE(m.contains(QStringLiteral("Aucune broche d'alimentation"))) << m.toStdString();
        }
    }
}

TEST_F(BibliothequeVerification, LesModelesVerifientLaFeuilleVisible)
{
    // A new document made from a template checks its one sheet.
    for (const char* nom : {"normal.dm5", "A4 portrait.dm5", "A3 paysage.dm5"}) {
        SCOPED_TRACE(nom);
        reseau::TDoc d;
        d.S.FileName = Racine + QStringLiteral("modeles/") + QString::fromUtf8(nom);
        ASSERT_NO_THROW(d.S.LireFichier());
        EXPECT_TRUE(d.S.ParamT.FUnique);
        TSetFolio premiere;
        InitSetFolio(0, premiere);
        EXPECT_EQ(d.S.ParamT.SetF, premiere);
        CircuitCorrect(d, QStringLiteral("Ostrune - Sources/V continue (Source de tension)"));
        Essai.Page.EffacerTout();
        EXPECT_EQ(ErreursFatales(d, TModeVRE::Transfert), QStringList());
        const QString journal = TextesJournal().join(u'\n');
        EXPECT_TRUE(journal.contains(QStringLiteral("Feuille concernée: 01"))) << journal.toStdString();
        EXPECT_FALSE(journal.contains(QStringLiteral("Feuille(s)"))) << journal.toStdString();
    }
}

}  // namespace
