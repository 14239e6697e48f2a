// Where the exports write: a device of the caller's, or a file saved
// atomically once the export has something to write.

#include "exportessai.h"

#include "model/folio.h"
#include "model/setfolio.h"
#include "schematic/netlistcalay.h"
#include "schematic/netlistspice.h"
#include "schematic/transfert.h"
#include "support/echecsecriture.h"

#include <QBuffer>
#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <optional>

using namespace exportessai;

namespace {

using SortieExport = ExportTest;

/// One export written both ways: into files (AFichiers, the net file first
/// for Calay) and into one buffer per file.
struct TExport
{
    const char* Nom;
    std::function<void(TDoc&)> Document;
    QStringList Fichiers;
    std::function<bool(TDoc&, const QStringList&, const TContexteReseau&)> EnFichier;
    std::function<bool(TDoc&, const QStringList&, std::vector<QBuffer*>, const TContexteReseau&)> EnMemoire;

    /// The paths of its files in ADossier (with its trailing "/").
    QStringList Chemins(const QString& ADossier) const
    {
        QStringList chemins;
        for (const QString& f : Fichiers)
            chemins.append(ADossier + f);
        return chemins;
    }
};

/// Each file holds "ancien", as a file an export must leave alone.
::testing::AssertionResult EcrireAnciens(const QStringList& AFichiers)
{
    for (const QString& f : AFichiers) {
        QFile ancien(f);
        if (!ancien.open(QIODevice::WriteOnly) || ancien.write("ancien\r\n") != 8)
            return ::testing::AssertionFailure() << "cannot write " << f.toStdString();
    }
    return ::testing::AssertionSuccess();
}

std::vector<TExport> LesExports()
{
    return {
        {"tra",
         Carte,
         {QStringLiteral("carte.tra")},
         [](TDoc& d, const QStringList& f, const TContexteReseau& c) { return CreerFichierTRA(d.S, f[0], c); },
         [](TDoc& d, const QStringList& f, std::vector<QBuffer*> b, const TContexteReseau& c) {
             return CreerFichierTRA(d.S, f[0], *b[0], c);
         }},
        {"calay",
         Carte,
         {QStringLiteral("carte.net"), QStringLiteral("carte.cmp")},
         [](TDoc& d, const QStringList& f, const TContexteReseau& c) { return CreerFichierCallay(d.S, f[0], c); },
         [](TDoc& d, const QStringList& f, std::vector<QBuffer*> b, const TContexteReseau& c) {
             return CreerFichierCallay(d.S, f[0], *b[0], *b[1], c);
         }},
        {"cir",
         Circuit,
         {QStringLiteral("circuit.cir")},
         [](TDoc& d, const QStringList& f, const TContexteReseau& c) {
             return CreerFichierCIR(d.S, f[0], false, c) == 0;
         },
         [](TDoc& d, const QStringList& f, std::vector<QBuffer*> b, const TContexteReseau& c) {
             return CreerFichierCIR(d.S, f[0], *b[0], false, c) == 0;
         }},
    };
}

TEST_F(SortieExport, EnMemoireCommeEnFichier)
{
    // The text written into a device is the file's, byte for byte, and the
    // report is the same.
    for (const TExport& e : LesExports()) {
        SCOPED_TRACE(e.Nom);
        TDoc d;
        e.Document(d);
        const QStringList fichiers = e.Chemins(DossierSortie());
        Essai.Page.EffacerTout();
        ASSERT_TRUE(e.EnFichier(d, fichiers, Contexte()));
        const QStringList journalFichier = TextesJournal();

        std::vector<std::unique_ptr<QBuffer>> tampons;
        std::vector<QBuffer*> sorties;
        for (qsizetype i = 0; i < fichiers.size(); ++i) {
            tampons.push_back(std::make_unique<QBuffer>());
            tampons.back()->open(QIODevice::WriteOnly);
            sorties.push_back(tampons.back().get());
        }
        Essai.Page.EffacerTout();
        ASSERT_TRUE(e.EnMemoire(d, fichiers, sorties, Contexte()));
        for (qsizetype i = 0; i < fichiers.size(); ++i)
            EXPECT_EQ(tampons[size_t(i)]->data(), OctetsDe(fichiers[i])) << fichiers[i].toStdString();
        EXPECT_EQ(TextesJournal(), journalFichier);
    }
}

TEST_F(SortieExport, LesFeuillesAbsentesDeLEnsembleSontLaisseesDeCote)
{
    // A one-sheet document whose stored set also names a second sheet (the
    // templates of earlier versions wrote so), with a resistor left on that
    // missing sheet: the report names the existing sheet only, the file
    // holds nothing of the other, and the document keeps its set; the
    // transfer file alone, by its rule, makes a one-sheet document's set its
    // one sheet.
    for (const TExport& e : LesExports()) {
        SCOPED_TRACE(e.Nom);
        TDoc d;
        e.Document(d);
        d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
        Dipole(d, QStringLiteral("R9"), QStringLiteral("1k"), TPoint(0, 0), TPoint(1000, 0), 1);
        d.Fil(TPoint(1000, 0), TPoint(2000, 0), 1);
        d.S.ParamT.FUnique = false;
        InitSetFolio(0, d.S.ParamT.SetF);
        AjouterFolioAuSet(1, d.S.ParamT.SetF);
        const TSetFolio set = d.S.ParamT.SetF;
        const QStringList fichiers = e.Chemins(DossierSortie());
        Essai.Page.EffacerTout();
        ASSERT_TRUE(e.EnFichier(d, fichiers, Contexte()));
        const QStringList j = TextesJournal();
        EXPECT_TRUE(j.contains(QStringLiteral("Feuille(s) concernée(s): 1."))) << j.join(u'\n').toStdString();
        EXPECT_FALSE(j.join(u'\n').contains(QStringLiteral("1, 2."))) << j.join(u'\n').toStdString();
        EXPECT_FALSE(j.join(u'\n').contains(QStringLiteral("R9")));
        for (const QString& f : fichiers)
            EXPECT_FALSE(OctetsDe(f).contains("R9")) << f.toStdString();
        if (QByteArray(e.Nom) == "tra") {
            EXPECT_EQ(SetFolioVersTexte(d.S.ParamT.SetF), QStringLiteral("0·"));
            EXPECT_TRUE(d.S.ParamT.FUnique);
        } else {
            EXPECT_EQ(SetFolioVersTexte(d.S.ParamT.SetF), QStringLiteral("0·1·"));
            EXPECT_TRUE(d.S.ParamT.SetF == set);
            EXPECT_FALSE(d.S.ParamT.FUnique);
        }
    }
}

TEST_F(SortieExport, RienAEcrireRienDOuvert)
{
    // Without a connection nothing is written (a fatal error of the
    // simulation netlist): not even a folder that does not exist is an error.
    // Another fatal error of the simulation netlist writes nothing either.
    TDoc vide;
    Dipole(vide, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(0, 0), TPoint(1000, 0));
    const QString absent = Chemin(QStringLiteral("absent/"));
    EXPECT_FALSE(CreerFichierTRA(vide.S, absent + QStringLiteral("vide.tra"), Contexte()));
    EXPECT_FALSE(CreerFichierCallay(vide.S, absent + QStringLiteral("vide.net"), Contexte()));
    EXPECT_EQ(CreerFichierCIR(vide.S, absent + QStringLiteral("vide.cir"), false, Contexte()), 1);
    EXPECT_FALSE(QFileInfo::exists(absent));

    TDoc d;
    Circuit(d);
    d.S.ListS.GetSymbole(0)->ChaineOstrune.clear();
    QBuffer rien;
    rien.open(QIODevice::WriteOnly);
    EXPECT_EQ(CreerFichierCIR(d.S, Chemin(QStringLiteral("c.cir")), rien, false, Contexte()), 1);
    EXPECT_TRUE(rien.data().isEmpty());
}

TEST_F(SortieExport, EcritureImpossible)
{
    // A file that cannot be made, or a device that refuses the text: a fatal
    // error of the operation that names the file and gives the system's
    // reason, the summary, false, and no line of the report says the file was
    // made. A warning counted before (a text the code page changes) stays
    // counted beside it.
    for (const TExport& e : LesExports())
        for (const bool avertissement : {false, true}) {
            SCOPED_TRACE(std::string(e.Nom) + (avertissement ? " / avertissement" : ""));
            TDoc doc;
            if (avertissement) {
                Diviseur(doc);
                doc.S.ListS.GetSymbole(0)->Champ[2].Text = QStringLiteral("10kΩ");
            } else {
                e.Document(doc);
            }
            const QStringList fichiers = e.Chemins(Chemin(QStringLiteral("absent/")));
            // The component file of Calay is written first.
            const QString premier = fichiers.value(fichiers.size() - 1);
            Essai.Page.EffacerTout();
            EXPECT_FALSE(e.EnFichier(doc, fichiers, Contexte()));
            const QStringList j = TextesJournal();
            const QString journal = j.join(u'\n');
            const QString numero = avertissement ? QStringLiteral("2 - Erreur fatale n° 1 ")
                                                 : QStringLiteral("1 - Erreur fatale n° 1 ");
            EXPECT_TRUE(j.contains(numero + premier
                                   + QStringLiteral(" Impossible d'écrire ce fichier. Fichier ou dossier introuvable")))
                << journal.toStdString();
            EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 1) << journal.toStdString();
            EXPECT_EQ(Essai.Erreurs.Nombre.Avertissement, avertissement ? 1 : 0) << journal.toStdString();
            EXPECT_TRUE(j.contains(QStringLiteral("PRESENCE D'ERREURS FATALES:"))) << journal.toStdString();
            EXPECT_FALSE(journal.contains(QStringLiteral("Processus terminé avec succès"))) << journal.toStdString();
            EXPECT_FALSE(journal.contains(QStringLiteral("est toutefois créé"))) << journal.toStdString();
        }

    // A device's cause keeps Qt's English out; a file's gives the system's
    // reason (/dev/full refuses every write, to root as to anyone).
    TDoc d;
    Carte(d);
    const QString f = Chemin(QStringLiteral("carte.tra"));
    const auto erreur = [&](QIODevice& sortie) {
        Essai.Page.EffacerTout();
        EXPECT_FALSE(CreerFichierTRA(d.S, f, sortie, Contexte()));
        const QStringList j = TextesJournal();
        const auto it = std::find_if(j.begin(), j.end(), [](const QString& l) {
            return l.startsWith(QStringLiteral("1 - Erreur fatale n° 1 "));
        });
        return it == j.end() ? QStringLiteral("<aucune erreur>") : *it;
    };
    const QString numero = QStringLiteral("1 - Erreur fatale n° 1 ") + f;
    QBuffer lectureSeule;
    lectureSeule.open(QIODevice::ReadOnly);
    EXPECT_EQ(erreur(lectureSeule), numero + QStringLiteral(" Impossible d'écrire ce fichier."));

    // The net file refused after the component file was written: the report
    // says which one is made.
    QBuffer cmp;
    cmp.open(QIODevice::WriteOnly);
    Essai.Page.EffacerTout();
    EXPECT_FALSE(CreerFichierCallay(d.S, f, lectureSeule, cmp, Contexte()));
    EXPECT_FALSE(cmp.data().isEmpty()) << "the component file comes first";
    EXPECT_TRUE(LigneRouge(QStringLiteral("Le fichier NET n'est donc pas créé.")));
    EXPECT_TRUE(LigneRouge(QStringLiteral("Seul le fichier CMP est créé: ") + Chemin(QStringLiteral("carte.cmp"))));
    EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 1);
    {
        // Then the summary of the operation, and no success.
        const QStringList j = TextesJournal();
        const qsizetype seul = j.indexOf(QStringLiteral("Seul le fichier CMP est créé: ")
                                         + Chemin(QStringLiteral("carte.cmp")));
        const qsizetype bilan = j.indexOf(
            QStringLiteral("Bilan des erreurs & avertissements [ Création d'une netlist au format Calay ]"));
        EXPECT_GT(bilan, seul) << j.join(u'\n').toStdString();
        EXPECT_TRUE(bilan >= 0 && j.mid(bilan).contains(QStringLiteral("PRESENCE D'ERREURS FATALES:")))
            << j.join(u'\n').toStdString();
        EXPECT_FALSE(j.contains(QStringLiteral("Processus terminé avec succès"))) << j.join(u'\n').toStdString();
    }

    QFile plein(QStringLiteral("/dev/full"));
    if (!plein.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "/dev/full cannot be opened here: the system's reason for a full device was not tried";
    EXPECT_EQ(erreur(plein), numero + QStringLiteral(" Impossible d'écrire ce fichier. Plus de place sur le disque"));
}

/// A change to the divider before one of the code-page tests.
using TRetouche = std::function<void(TDoc&)>;

TEST_F(SortieExport, LesTextesQueWindows1252ChangeSontNommes)
{
    // The files stay Windows-1252, as the programs that read them expect: a
    // value and a label with a character the code page lacks are written with
    // "?", and the journal says so with a warning, each text with what the
    // file holds. The transfer and Calay files name nets by number: a label
    // is not in them, and is not named.
    for (const TExport& e : LesExports()) {
        SCOPED_TRACE(e.Nom);
        const bool cir = QByteArray(e.Nom) == "cir";
        TDoc d;
        Diviseur(d);
        d.S.ListS.GetSymbole(0)->Champ[2].Text = QStringLiteral("10kΩ");
        d.S.ListLa.Label(0)->Text = QStringLiteral("OUTα");
        const QStringList fichiers = e.Chemins(DossierSortie());
        Essai.Page.EffacerTout();
        e.EnFichier(d, fichiers, Contexte());

        QByteArray ecrit;
        for (const QString& f : fichiers)
            ecrit += OctetsDe(f);
        EXPECT_TRUE(ecrit.contains("10k?")) << ecrit.constData();
        EXPECT_EQ(ecrit.contains("OUT?"), cir) << ecrit.constData();
        const QStringList j = TextesJournal();
        EXPECT_EQ(Essai.Erreurs.Nombre.Avertissement, 1) << j.join(u'\n').toStdString();
        EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 0);
        EXPECT_TRUE(j.contains(QStringLiteral("1 - Avertissement n° 1 Le fichier est écrit dans le jeu de caractères "
                                              "Windows-1252, qui n'a pas tous les caractères de ces textes. Ils y "
                                              "sont enregistrés ainsi:")))
            << j.join(u'\n').toStdString();
        EXPECT_TRUE(j.contains(QStringLiteral("« 10kΩ » devient « 10k? »"))) << j.join(u'\n').toStdString();
        EXPECT_EQ(j.contains(QStringLiteral("« OUTα » devient « OUT? »")), cir) << j.join(u'\n').toStdString();
        EXPECT_TRUE(j.contains(cir ? QStringLiteral("Le fichier CIR est toutefois créé.")
                                   : QStringLiteral("Processus terminé avec succès")))
            << j.join(u'\n').toStdString();
    }
}

TEST_F(SortieExport, UnCheminQueWindows1252NAPasEstEcritEntier)
{
    // The line that names the file itself (and, for the simulator, the head
    // that names the netlist) is the program's own: a folder and a name that
    // the code page lacks, or a line break in a name, are written as the
    // file's URL, which gives back the exact path, in one line, and no
    // warning is told for them. A path the code page holds is written as it
    // is. The user's own texts that lose characters still give the warning,
    // which then names them alone.
    std::vector<TExport> exports = LesExports();
    exports.push_back({"cir ostrune",
                       [](TDoc& d) { Diviseur(d); },
                       {QStringLiteral("circuit.cir")},
                       [](TDoc& d, const QStringList& f, const TContexteReseau& c) {
                           return CreerFichierCIR(d.S, f[0], true, c) == 0;
                       },
                       nullptr});
    struct TDossier
    {
        const char* Nom;
        QString Dossier;
        QString Fichier;
        bool Url;
    };
    const TDossier dossiers[] = {
        {"cyrillique", QStringLiteral("Проекты/драйвер/"), QStringLiteral("фильтр"), true},
        {"saut de ligne", QStringLiteral("ligne\nbrisée/"), QStringLiteral("a\r\nR9 0 1 1"), true},
        {"Windows-1252", QStringLiteral("Données #1/été/"), QStringLiteral("schéma 100%"), false},
    };
    for (const TDossier& dossier : dossiers) {
        const QString chemin = DossierSortie() + dossier.Dossier;
        ASSERT_TRUE(QDir().mkpath(chemin));
        for (const TExport& e : exports)
            for (const bool valeurNonAnsi : {false, true}) {
                SCOPED_TRACE(std::string(dossier.Nom) + " / " + e.Nom + (valeurNonAnsi ? " / valeur 10kΩ" : ""));
                const bool cir = QByteArray(e.Nom).startsWith("cir");
                TDoc d;
                Diviseur(d);
                if (valeurNonAnsi)
                    d.S.ListS.GetSymbole(0)->Champ[2].Text = QStringLiteral("10kΩ");
                QStringList fichiers;
                for (const QString& f : e.Fichiers)
                    fichiers.append(chemin + dossier.Fichier + f.mid(f.lastIndexOf(u'.')));
                Essai.Page.EffacerTout();
                Essai.Erreurs.Nombre = TNombreErreurs();
                // The simulator's netlist answers its warnings' count.
                EXPECT_EQ(e.EnFichier(d, fichiers, Contexte()), !(cir && valeurNonAnsi));
                const QStringList j = TextesJournal();
                const QString journal = j.join(u'\n');
                EXPECT_EQ(Essai.Erreurs.Nombre.Avertissement, valeurNonAnsi ? 1 : 0) << journal.toStdString();
                EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 0) << journal.toStdString();
                QStringList devient;
                for (const QString& l : j)
                    if (l.contains(QStringLiteral(" devient ")))
                        devient.append(l);
                EXPECT_EQ(devient,
                          valeurNonAnsi ? QStringList{QStringLiteral("« 10kΩ » devient « 10k? »")} : QStringList())
                    << journal.toStdString();

                for (const QString& f : fichiers) {
                    SCOPED_TRACE(f.toStdString());
                    // Every case is run: a failure goes on to the next file.
                    QStringList lignes;
                    const ::testing::AssertionResult lu = LireExport(f, lignes);
                    EXPECT_TRUE(lu);
                    // Where each kind names its file, and what comes before.
                    const int ligne = cir ? 4 : (e.Fichiers.size() > 1 ? 1 : 0);
                    const QString avant = cir ? QStringLiteral("* ") : (ligne == 1 ? QStringLiteral("- ") : QString());
                    if (!lu || lignes.size() <= ligne)
                        continue;
                    const QString nomme = lignes[ligne];
                    EXPECT_TRUE(nomme.startsWith(avant)) << nomme.toStdString();
                    const QString texte = nomme.mid(avant.size());
                    if (!dossier.Url) {
                        EXPECT_EQ(texte, f);
                        continue;
                    }
                    EXPECT_TRUE(texte.startsWith(QStringLiteral("file:///"))) << texte.toStdString();
                    EXPECT_EQ(QUrl::fromEncoded(texte.toLatin1()).toLocalFile(), f) << texte.toStdString();
                    if (QByteArray(e.Nom) == "cir ostrune")
                        EXPECT_EQ(QUrl::fromPercentEncoding(lignes[0].mid(13).toLatin1()), dossier.Fichier)
                            << lignes[0].toStdString();
                }
            }
    }
}

TEST_F(SortieExport, DeuxNomsQueWindows1252ConfondraitSontRefuses)
{
    // Two different names that the code page would write as one text (two
    // parts, two pins of a part, two nets, two footprints: the reader would
    // take them for one) refuse the file: a fatal error naming both and what
    // they would become, the file left as it was, no success told. One name
    // met twice, or names the file does not hold, write it.
    struct TCas
    {
        const char* Nom;
        TRetouche Retouche;
        /// The journal's line of the kind, for the exports that refuse.
        const char* Genre;
        /// The names met and what they become.
        const char* Paire;
        QList<QByteArray> Refusent;
    };
    const auto nommer = [](const QString& A, const QString& B) {
        return [A, B](TDoc& d) {
            d.S.ListS.GetSymbole(0)->Champ[1].Text = A;
            d.S.ListS.GetSymbole(1)->Champ[1].Text = B;
        };
    };
    const std::vector<TCas> cas = {
        {"deux composants",
         nommer(QStringLiteral("RΩ"), QStringLiteral("Rψ")),
         "Deux composants auraient le même nom dans le fichier:",
         "« RΩ » et « Rψ » y deviennent tous deux « R? »",
         {"tra", "calay", "cir"}},
        {"un ? tapé",
         nommer(QStringLiteral("R?"), QStringLiteral("RΩ")),
         "Deux composants auraient le même nom dans le fichier:",
         "« R? » et « RΩ » y deviennent tous deux « R? »",
         {"tra", "calay", "cir"}},
        {"deux broches",
         [](TDoc& d) {
             d.S.ListS.GetSymbole(0)->LBr.Broche(0)->Num = QStringLiteral("Ω");
             d.S.ListS.GetSymbole(0)->LBr.Broche(1)->Num = QStringLiteral("Σ");
         },
         "Deux broches du composant « R1 » auraient le même numéro dans le fichier:",
         "« Ω » et « Σ » y deviennent tous deux « ? »",
         {"tra", "calay"}},
        {"deux réseaux",
         [](TDoc& d) {
             d.Label(TPoint(1000, 700), QStringLiteral("Aβ"));
             d.S.ListLa.Label(0)->Text = QStringLiteral("Aγ");
         },
         "Deux réseaux auraient le même nom dans le fichier:",
         "« Aβ » et « Aγ » y deviennent tous deux « A? »",
         {"cir"}},
        {"deux empreintes",
         [](TDoc& d) {
             d.S.ListS.GetSymbole(0)->Champ[3].Text = QStringLiteral("EΩ");
             d.S.ListS.GetSymbole(1)->Champ[3].Text = QStringLiteral("EΣ");
         },
         "Deux empreintes auraient le même nom dans le fichier:",
         "« EΩ » et « EΣ » y deviennent tous deux « E? »",
         {"tra", "calay"}},
        {"un nom deux fois", nommer(QStringLiteral("RΩ"), QStringLiteral("RΩ")), "", "", {}},
    };
    for (const TCas& c : cas)
        for (const TExport& e : LesExports()) {
            SCOPED_TRACE(std::string(c.Nom) + " / " + e.Nom);
            const bool refuse = c.Refusent.contains(QByteArray(e.Nom));
            TDoc d;
            Diviseur(d);
            c.Retouche(d);
            const QStringList fichiers = e.Chemins(DossierSortie());
            ASSERT_TRUE(EcrireAnciens(fichiers));
            Essai.Page.EffacerTout();
            const bool ecrit = e.EnFichier(d, fichiers, Contexte());
            const QStringList j = TextesJournal();
            const QString journal = j.join(u'\n');
            for (const QString& f : fichiers)
                EXPECT_EQ(OctetsDe(f) == QByteArray("ancien\r\n"), refuse) << f.toStdString();
            EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, refuse ? 1 : 0) << journal.toStdString();
            const bool succes = journal.contains(QStringLiteral("Processus terminé avec succès"))
                                || journal.contains(QStringLiteral("Le fichier CIR est toutefois créé."));
            EXPECT_EQ(succes, !refuse) << journal.toStdString();
            if (!refuse)
                continue;
            EXPECT_FALSE(ecrit);
            EXPECT_TRUE(j.contains(QStringLiteral("1 - Erreur fatale n° 1 ") + QString::fromUtf8(c.Genre) + u' '
                                   + QString::fromUtf8(c.Paire)
                                   + QStringLiteral(" (le fichier est écrit dans le jeu de caractères Windows-1252, "
                                                    "qui n'a pas tous leurs caractères)")))
                << journal.toStdString();
            EXPECT_TRUE(j.contains(QStringLiteral("PRESENCE D'ERREURS FATALES:"))) << journal.toStdString();
            EXPECT_FALSE(j.contains(QStringLiteral("Opération achevée avec SUCCES")));
        }
}

TEST_F(SortieExport, DisquePleinLaisseLAncienFichier)
{
    // The simulator started after the netlist must never get an empty file
    // reported as written: the write that cannot finish is an error with the
    // system's reason, and the previous file stays whole.
    for (const bool plein : {false, true}) {
        SCOPED_TRACE(plein ? "disque plein" : "taille limitée");
        std::optional<TPetitDisque> disque;
        QString dossier = Chemin(QStringLiteral("limite"));
        QDir().mkpath(dossier);
        if (plein) {
            disque.emplace(64);
            if (!disque->Monte())
                GTEST_SKIP() << "the full disk was not tried: no tmpfs can be mounted here (needs root with the "
                                "right to mount)";
            dossier = disque->Dossier();
        }
        for (const TExport& e : LesExports()) {
            SCOPED_TRACE(e.Nom);
            TDoc d;
            e.Document(d);
            const QStringList fichiers = e.Chemins(dossier + u'/');
            ASSERT_TRUE(EcrireAnciens(fichiers));
            if (disque)
                disque->Remplir();
            Essai.Page.EffacerTout();
            {
                std::optional<TTailleLimitee> limite;
                if (!plein)
                    limite.emplace(16);
                EXPECT_FALSE(e.EnFichier(d, fichiers, Contexte()));
            }
            const QString message = TextesJournal().join(u'\n');
            EXPECT_TRUE(message.contains(plein ? QStringLiteral("Plus de place sur le disque")
                                               : QStringLiteral("Fichier trop grand")))
                << message.toStdString();
            for (const QString& f : fichiers)
                EXPECT_EQ(OctetsDe(f), QByteArray("ancien\r\n")) << f.toStdString();
            if (disque)
                QFile::remove(disque->Chemin(QStringLiteral("bouche-trou")));
        }
    }
}

}  // namespace
