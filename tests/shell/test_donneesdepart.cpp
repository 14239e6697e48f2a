// The starter library and templates the program carries, copied into the data
// folders of a fresh account, never over a user's file; and the library an
// update left half done, put back at the next start.

#include "donneesessai.h"
#include "mdiessai.h"

#include "foundation/raisonsysteme.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/wait.h"
#include "foundation_ui/executeurscripte.h"
#include "shell/donneesdepart.h"
#include "support/gardevaleur.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <map>
#include <string_view>
#include <sys/stat.h>

namespace {

const QString Source = QStringLiteral(DRAVOLIN_TEST_DATA "/../../resources/bibliotheque/");

/// The files under a folder, as paths relative to it.
QStringList Fichiers(const QString& ADossier)
{
    QStringList l;
    QDirIterator it(ADossier, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next().mid(ADossier.size() + 1);
    l.sort();
    return l;
}

QByteArray Octets(const QString& AChemin)
{
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DonneesDepart, CopieeDansUnDossierAbsentOuVide)
{
    for (const char* quoi : {"symboles", "modeles"}) {
        SCOPED_TRACE(quoi);
        const QString source = Source + QString::fromLatin1(quoi);
        const QStringList attendus = Fichiers(source);
        ASSERT_FALSE(attendus.isEmpty());
        QTemporaryDir racine;
        for (const QString& cible :
             {racine.filePath(QStringLiteral("absent/sous")), racine.filePath(QStringLiteral("vide"))}) {
            QDir().mkpath(racine.filePath(QStringLiteral("vide")));
            EXPECT_EQ(InstallerDossierDepart(QStringLiteral(":/bibliotheque/") + QString::fromLatin1(quoi),
                                             cible + u'/'),
                      attendus.size());
            ASSERT_EQ(Fichiers(cible), attendus);
            for (const QString& f : attendus) {
                // The files as they are in the source tree, and the user's to change.
                EXPECT_EQ(Octets(cible + u'/' + f), Octets(source + u'/' + f)) << f.toStdString();
                EXPECT_TRUE(QFileInfo(cible + u'/' + f).isWritable()) << f.toStdString();
            }
        }
    }
}

TEST(DonneesDepart, RienDansUnDossierQuiTientDejaQuelqueChose)
{
    QTemporaryDir racine;
    const QString cible = racine.path() + u'/';
    // The user's own resistor where the starter one would go, and nothing else.
    const QString dossier = cible + QStringLiteral("Ostrune - Générique/");
    QDir().mkpath(dossier);
    QFile f(dossier + QStringLiteral("R (Résistance).xsy"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mon symbole");
    f.close();
    EXPECT_EQ(InstallerDossierDepart(QStringLiteral(":/bibliotheque/symboles"), cible), 0);
    EXPECT_EQ(Octets(dossier + QStringLiteral("R (Résistance).xsy")), QByteArray("mon symbole"));
    EXPECT_EQ(Fichiers(racine.path()).size(), 1);

    // A library once installed is not installed again over the user's edits.
    QTemporaryDir autre;
    ASSERT_GT(InstallerDossierDepart(QStringLiteral(":/bibliotheque/modeles"), autre.path()), 0);
    QFile n(autre.filePath(QStringLiteral("normal.dm5")));
    ASSERT_TRUE(n.open(QIODevice::WriteOnly | QIODevice::Truncate));
    n.write("modifié");
    n.close();
    QFile::remove(autre.filePath(QStringLiteral("A3 paysage.dm5")));
    EXPECT_EQ(InstallerDossierDepart(QStringLiteral(":/bibliotheque/modeles"), autre.path()), 0);
    EXPECT_EQ(Octets(autre.filePath(QStringLiteral("normal.dm5"))), QByteArray("modifié"));
    EXPECT_FALSE(QFileInfo::exists(autre.filePath(QStringLiteral("A3 paysage.dm5"))));
}

/// Every entry under a folder: relative path -> content, "<dir>" for a
/// folder, "<lien>" for a link (not followed).
std::map<QString, QByteArray> Arbre(const QString& ADossier)
{
    std::map<QString, QByteArray> arbre;
    QDirIterator it(ADossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        const QString cle = QDir(ADossier).relativeFilePath(p);
        if (fi.isSymLink())
            arbre[cle] = "<lien>";
        else if (fi.isDir())
            arbre[cle] = "<dir>";
        else
            arbre[cle] = Octets(p);
    }
    return arbre;
}

/// Makes the entries of an Arbre under a folder; a link's content is its
/// target in that folder, after "<lien>".
void Planter(const QString& ADossier, const std::map<QString, QByteArray>& AArbre)
{
    for (const auto& [chemin, contenu] : AArbre) {
        const QString p = ADossier + u'/' + chemin;
        if (contenu == "<dir>") {
            ASSERT_TRUE(QDir().mkpath(p));
        } else if (contenu.startsWith("<lien>")) {
            QDir().mkpath(QFileInfo(p).path());
            ASSERT_TRUE(QFile::link(ADossier + u'/' + QString::fromUtf8(contenu.mid(6)), p));
        } else {
            QDir().mkpath(QFileInfo(p).path());
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(contenu);
        }
    }
}

/// Dates a folder `ASecondes` seconds after the epoch.
void Dater(const QString& AChemin, int ASecondes)
{
    const timespec t[2] = {{ASecondes, 0}, {ASecondes, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(AChemin).constData(), t, AT_SYMLINK_NOFOLLOW), 0);
}

/// The user's library, with a symbol of his own.
const std::map<QString, QByteArray> Utilisateur{
    {QStringLiteral("Passifs"), "<dir>"},
    {QStringLiteral("Passifs/R.xsy"), "résistance d'origine"},
    {QStringLiteral("Perso"), "<dir>"},
    {QStringLiteral("Perso/Mon relais.xsy"), "mon symbole"},
};
const std::map<QString, QByteArray> Nouvelle{
    {QStringLiteral("Passifs"), "<dir>"},
    {QStringLiteral("Passifs/R.xsy"), "résistance nouvelle"},
};

/// The same entries under a sub-folder.
std::map<QString, QByteArray> Sous(const QString& ADossier, const std::map<QString, QByteArray>& AArbre)
{
    std::map<QString, QByteArray> r{{ADossier, "<dir>"}};
    for (const auto& [chemin, contenu] : AArbre)
        r[ADossier + u'/' + chemin] = contenu;
    return r;
}

std::map<QString, QByteArray> operator+(std::map<QString, QByteArray> a, const std::map<QString, QByteArray>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

class RepriseMiseAJour : public MDITest
{
protected:
    void SetUp() override
    {
        MDITest::SetUp();
        Racine = DossierDonneesCommunes();
        QDir().mkpath(Racine);
        OptionDossier.DV_RepSym1 = Racine + QStringLiteral("sym_electronic/");
        OptionDossier.DV_RepMod = Racine + QStringLiteral("dv-modele/");
    }

    /// The entries of a folder that belong to the library (its folder and
    /// what an update puts beside it): by default the data folder's.
    std::map<QString, QByteArray> Librairie(const QString& ABase = {}) const
    {
        std::map<QString, QByteArray> r;
        for (const auto& [chemin, contenu] : Arbre(ABase.isEmpty() ? Racine : ABase))
            if (chemin.startsWith(QStringLiteral("sym_electronic")))
                r[chemin] = contenu;
        return r;
    }

    QString Racine;
};

const QString D1 = QStringLiteral("sym_electronic");
const QString Ancienne = QStringLiteral("sym_electronic.ancienne-Ab12Cd");
const QString Ancienne2 = QStringLiteral("sym_electronic.ancienne-Zz98Yy");
const QString Partielle = QStringLiteral("sym_electronic.nouvelle-Ef34Gh");

TEST_F(RepriseMiseAJour, ChaqueEtatQuUneMiseAJourArreteePeutLaisser)
{
    using TArbre = std::map<QString, QByteArray>;
    const TArbre marque{{QStringLiteral(".mise-a-jour-en-cours"), Ancienne.toUtf8()}};
    // The starter library, as an older start put it over a library still aside.
    const TArbre depart{{QStringLiteral("Ostrune - Générique"), "<dir>"},
                        {QStringLiteral("Ostrune - Générique/R (Résistance).xsy"), "départ"}};
    struct Cas
    {
        const char* Nom;
        TArbre Avant;
        TArbre Apres;
        /// The kinds of the messages, in order ("I", "A", "E"), each with a
        /// text its lines hold.
        std::vector<std::pair<char, QString>> Messages;
        bool Depart = false;  ///< the starter library is then in the library folder
    };
    const Cas table[] = {
        {"rien d'interrompu", Sous(D1, Utilisateur), Sous(D1, Utilisateur), {}},
        {"dossier de côté fait, ancienne pas encore déplacée",
         Sous(D1, Utilisateur) + TArbre{{Ancienne, "<dir>"}},
         Sous(D1, Utilisateur),
         {}},
        {"ancienne déplacée, nouvelle pas commencée",
         Sous(Ancienne, Sous(D1, Utilisateur)),
         Sous(D1, Utilisateur),
         {{'A', QStringLiteral("a été remise en place: ")}}},
        {"extraction en cours",
         Sous(Ancienne, Sous(D1, Utilisateur)) + Sous(Partielle, Sous(D1, Nouvelle)),
         Sous(D1, Utilisateur),
         {{'A', QStringLiteral("La nouvelle librairie, incomplète, a été supprimée.")}}},
        {"extraction finie, nouvelle marquée mais pas en place",
         Sous(Ancienne, Sous(D1, Utilisateur)) + Sous(Partielle, Sous(D1, Nouvelle + marque)),
         Sous(D1, Utilisateur),
         {{'A', QStringLiteral("a été remise en place: ")}}},
        {"dossier vide à sa place",
         Sous(Ancienne, Sous(D1, Utilisateur)) + TArbre{{D1, "<dir>"}},
         Sous(D1, Utilisateur),
         {{'A', QStringLiteral("a été remise en place: ")}}},
        {"nouvelle en place, ancienne pas encore supprimée",
         Sous(D1, Nouvelle + marque) + Sous(Ancienne, Sous(D1, Utilisateur)) + TArbre{{Partielle, "<dir>"}},
         Sous(D1, Nouvelle),
         {{'I', QStringLiteral("l'ancienne librairie a été supprimée.")}}},
        {"suppression de l'ancienne en cours",
         Sous(D1, Nouvelle + marque) + Sous(Ancienne, TArbre{{D1, "<dir>"}, {D1 + QStringLiteral("/Perso"), "<dir>"}}),
         Sous(D1, Nouvelle),
         {{'I', QStringLiteral("l'ancienne librairie a été supprimée.")}}},
        {"ancienne supprimée, marque restée",
         Sous(D1, Nouvelle + marque) + TArbre{{Partielle, "<dir>"}},
         Sous(D1, Nouvelle),
         {}},
        {"librairie de départ mise par-dessus",
         Sous(D1, depart) + Sous(Ancienne, Sous(D1, Utilisateur)),
         Sous(D1, depart) + Sous(Ancienne, Sous(D1, Utilisateur)),
         {{'A', QStringLiteral("a été conservée: ")}}},
        {"marque sans son dossier de côté",
         Sous(D1, depart + marque) + Sous(Ancienne2, Sous(D1, Utilisateur)),
         Sous(D1, depart) + Sous(Ancienne2, Sous(D1, Utilisateur)),
         {{'A', QStringLiteral("a été conservée: ")}}},
        {"deux mises à jour arrêtées",
         Sous(Ancienne, Sous(D1, Utilisateur)) + Sous(Ancienne2, Sous(D1, depart)),
         Sous(D1, depart) + Sous(Ancienne, Sous(D1, Utilisateur)),
         {{'A', QStringLiteral("a été remise en place: ")}, {'A', QStringLiteral("a été conservée: ")}}},
        {"nouvelle partielle sans ancienne",
         Sous(Partielle, Sous(D1, Nouvelle)),
         {},
         {{'I', QStringLiteral("incomplète, laissée par une mise à jour non terminée, a été supprimée")}},
         true},
        {"liens plantés à la place des dossiers de la mise à jour",
         Sous(D1, Utilisateur) + TArbre{{Partielle, "<lien>sym_electronic"}, {Ancienne, "<lien>sym_electronic"}},
         Sous(D1, Utilisateur) + TArbre{{Partielle, "<lien>"}, {Ancienne, "<lien>"}},
         {}},
        {"un fichier à la place du dossier",
         TArbre{{D1, "fichier"}} + Sous(Ancienne, Sous(D1, Utilisateur)),
         TArbre{{D1, "fichier"}} + Sous(Ancienne, Sous(D1, Utilisateur)),
         {{'E', RaisonSysteme(ENOTDIR)}}},
    };
    // Where the update worked, and the folder settings at the next start: the
    // default library folder; a first symbol folder left in a data folder that
    // moved since (the settings still name it); that folder once the settings
    // name another one, which only the update's list leads back to.
    QTemporaryDir autre;
    const QString ailleurs = autre.path() + u'/';
    const QString perso = ailleurs + QStringLiteral("Mes symboles/");
    struct Lieu
    {
        const char* Nom;
        QString Base;
        QString Premier;
        bool Liste;
    };
    const Lieu lieux[] = {
        {"dossier par défaut", Racine, Racine + D1 + u'/', false},
        {"premier dossier ailleurs", ailleurs, ailleurs + D1 + u'/', false},
        {"réglage changé depuis", ailleurs, perso, true},
    };
    for (const Lieu& l : lieux) {
        SCOPED_TRACE(l.Nom);
        const QString librairie = l.Base + D1;
        for (const Cas& c : table) {
            SCOPED_TRACE(c.Nom);
            for (const QString& d : {Racine, ailleurs}) {
                QDir(d).removeRecursively();
                QDir().mkpath(d);
            }
            QFile::remove(FichierMisesAJourEnCours());
            OptionDossier.DV_RepSym1 = l.Premier;
            Planter(l.Base, c.Avant);
            // The newer aside folder holds the library as the last update found it.
            if (QFileInfo::exists(l.Base + Ancienne2))
                Dater(l.Base + Ancienne2, 2000000000);
            if (QFileInfo::exists(l.Base + Ancienne))
                Dater(l.Base + Ancienne, 1000000000);
            if (l.Liste) {
                ASSERT_TRUE(NoterMiseAJourEnCours(librairie));
            }

            const TRepriseMiseAJour r = InstallerDonneesDepart();

            std::map<QString, QByteArray> apres = Librairie(l.Base);
            if (c.Depart) {
                EXPECT_EQ(Octets(l.Premier + QStringLiteral("Ostrune - Générique/R (Résistance).xsy")),
                          Octets(Source + QStringLiteral("symboles/Ostrune - Générique/R (Résistance).xsy")));
                std::erase_if(apres,
                              [](const auto& e) { return e.first.startsWith(QStringLiteral("sym_electronic/")); });
                apres.erase(D1);
            }
            EXPECT_EQ(apres, c.Apres);
            // Nothing of it goes to a default library folder the settings do not name.
            if (l.Base != Racine) {
                EXPECT_TRUE(Librairie().empty());
            }
            ASSERT_EQ(r.Messages.size(), c.Messages.size());
            for (std::size_t i = 0; i < c.Messages.size(); ++i) {
                const char genre = "IAE"[r.Messages[i].Genre];
                const QString lignes = r.Messages[i].Lignes.join(u'|');
                EXPECT_EQ(genre, c.Messages[i].first) << i;
                EXPECT_TRUE(lignes.contains(c.Messages[i].second)) << lignes.toStdString();
                EXPECT_TRUE(lignes.contains(librairie)) << lignes.toStdString();
            }
            EXPECT_EQ(r.LibrairieDeCote, !c.Messages.empty() && c.Messages[0].first == 'E');
            // The list keeps the folder while an old library waits there.
            EXPECT_EQ(MisesAJourEnCours(), l.Liste && r.ResteDeCote ? QStringList{librairie} : QStringList{});
        }
    }
}

TEST_F(RepriseMiseAJour, AuDemarrageLaLibrairieRevientEtLeJournalLeDit)
{
    // A start after an update killed during its extraction: in the default
    // library folder, and in the first symbol folder the settings file names
    // in a data folder that moved since.
    QTemporaryDir autre;
    for (const QString& base : {Racine, autre.path() + u'/'}) {
        SCOPED_TRACE(base.toStdString());
        OptionDossier.DV_RepSym1 = base + D1 + u'/';
        SauverOptionDossier();
        Journal.HTML.clear();
        Planter(base, Sous(Ancienne, Sous(D1, Utilisateur)) + Sous(Partielle, Sous(D1, Nouvelle)));
        auto m = CreerMDI();
        EXPECT_EQ(Librairie(base), Sous(D1, Utilisateur));
        ASSERT_TRUE(Attendre([] { return !Journal.HTML.isEmpty(); }));
        const QString page = Journal.HTML.join(u'\n');
        EXPECT_TRUE(page.contains(TexteEnHTML(QStringLiteral("La librairie précédente, avec vos symboles, a été "
                                                             "remise en place: ")
                                              + base + D1)))
            << page.toStdString();
        EXPECT_TRUE(page.contains(TexteEnHTML(QStringLiteral("Reprise d'une mise à jour non terminée"))));
        EXPECT_EQ(Erreur.Nombre.Avertissement, 1);
        // The page file is written for the journal window.
        EXPECT_TRUE(Octets(Journal.FichierPage()).contains(TexteEnHTML(QStringLiteral("remise en place")).toUtf8()));
    }
}

// A program of the user that runs on another display works in the folders it
// tells: the start leaves its work there to it (an update there may be under
// way) and does the rest. Here an update was stopped in the data folder's
// library (the first symbol folder) and another in a folder the update's list
// names; the templates are still to install.
TEST_F(RepriseMiseAJour, LesDossiersDUnAutreProgrammeLuiSontLaisses)
{
    QTemporaryDir autre;
    const QString note = autre.path() + u'/' + D1;
    const QString reglages = QFileInfo(FichierMisesAJourEnCours()).path();
    struct Cas
    {
        const char* Nom;
        QStringList Autres;
        bool Inconnus;
        bool Librairie;  ///< the first symbol folder: its update put back, the starter library in
        bool Modeles;
        bool Liste;  ///< the list's folder: its update put back, and the list emptied
    };
    const Cas cas[] = {
        {"aucun autre programme", {}, false, true, true, true},
        {"le même premier dossier de symboles", {Racine + D1}, false, false, true, true},
        {"le même dossier des modèles", {Racine + QStringLiteral("dv-modele")}, false, true, false, true},
        {"le même dossier des réglages", {reglages}, false, true, true, false},
        {"d'autres dossiers",
         {autre.path() + QStringLiteral("/x"), Racine + QStringLiteral("dv-schema")},
         false,
         true,
         true,
         true},
        {"des dossiers qu'il ne dit pas encore", {}, true, false, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QDir(Racine).removeRecursively();
        QDir(autre.path()).removeRecursively();
        QFile::remove(FichierMisesAJourEnCours());
        Planter(Racine, Sous(Partielle, Sous(D1, Nouvelle)));
        Planter(autre.path(), Sous(Partielle, Sous(D1, Nouvelle)));
        ASSERT_TRUE(NoterMiseAJourEnCours(note));
        const TGardeService<bool(const QString&)> autres(ServiceDossierAutreProgramme(), [&](const QString& d) {
            return c.Inconnus || DossierParmi(d, c.Autres);
        });

        InstallerDonneesDepart();

        EXPECT_EQ(!QFileInfo::exists(Racine + Partielle), c.Librairie);
        EXPECT_EQ(QFileInfo::exists(OptionDossier.DV_RepSym1
                                    + QStringLiteral("Ostrune - Générique/R (Résistance).xsy")),
                  c.Librairie);
        EXPECT_EQ(QFileInfo::exists(OptionDossier.DV_RepMod + QStringLiteral("normal.dm5")), c.Modeles);
        EXPECT_EQ(!QFileInfo::exists(autre.path() + u'/' + Partielle), c.Liste);
        EXPECT_EQ(MisesAJourEnCours(), c.Liste ? QStringList() : QStringList{note});
    }
}

// Each start makes the folders of documents, blocks, backups, netlists and
// footprints that the folder settings name by default: on a fresh account,
// and whenever one has gone since. A folder the family file sets elsewhere is
// not made, nor the default one it no longer names; File > Open then starts
// in the data folder, not in the working folder.
TEST_F(MDITest, ChaqueDemarrageRefaitLesDossiersParDefaut)
{
    InitialiserDossiers(TSoft::DV);
    const QString donnees = DossierDonneesCommunes();
    const QStringList noms{QStringLiteral("dv-schema"), QStringLiteral("dv-bloc"), QStringLiteral("sauvegarde"),
                           QStringLiteral("netlist"), QStringLiteral("empreinte")};
    const auto presents = [&] {
        QStringList l;
        for (const QString& n : noms)
            if (QFileInfo(donnees + n).isDir())
                l << n;
        return l;
    };
    ASSERT_FALSE(QFileInfo::exists(NomFichierIni(0)));
    CreerMDI();
    EXPECT_EQ(presents(), noms);
    QDir(donnees + QStringLiteral("dv-bloc")).removeRecursively();
    QDir(donnees + QStringLiteral("netlist")).removeRecursively();
    CreerMDI();
    EXPECT_EQ(presents(), noms);

    QTemporaryDir autre;
    const QString ailleurs = autre.path() + QStringLiteral("/schemas/");
    OptionDossier.DV_RepSch = ailleurs;
    SauverOptionDossier();
    QDir(donnees + QStringLiteral("dv-schema")).removeRecursively();
    auto m = CreerMDI();
    EXPECT_EQ(OptionDossier.DV_RepSch, ailleurs);
    EXPECT_FALSE(QFileInfo::exists(ailleurs));
    EXPECT_EQ(presents(), noms.mid(1));
    QString vu;
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(f, nullptr);
            vu = f->directory().absolutePath();
            d.reject();
        });
        m->Element(QStringLiteral("ComFichierOuvrir"))->trigger();
    }
    EXPECT_EQ(vu, QDir::cleanPath(donnees));
    EXPECT_NE(vu, QDir::currentPath());
}

// The report of a library put back at the start waits until the program is
// free, whatever the start: the program's windows made in its order, then a
// document read before the event loop turns (the command line's), or handed
// over by a later start. The read shows the wait window, which lets timers
// run, and ends with the check of the document's images, whose own report
// would replace the one of the library.
TEST_F(RepriseMiseAJour, LeRapportAttendLaLectureDuDocumentDuDemarrage)
{
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    const QString reprise = TexteEnHTML(QStringLiteral("Reprise d'une mise à jour non terminée"));
    const std::vector<std::pair<const char*, std::function<void(TMDI&)>>> demarrages = {
        {"sans document", [](TMDI&) {}},
        {"document de la ligne de commande", [&](TMDI& m) { ASSERT_NE(m.OuvrirSchemaAjuste(doc), nullptr); }},
        {"document remis par un autre démarrage", [&](TMDI& m) { m.DemandeAutreInstance(doc); }},
    };
    for (const auto& [nom, demarrer] : demarrages) {
        SCOPED_TRACE(nom);
        QDir(Racine + D1).removeRecursively();
        Planter(Racine, Sous(Ancienne, Sous(D1, Utilisateur)));
        Journal.EffacerTout();
        Journal.HTML.clear();
        auto m = std::make_unique<TMDI>();
        THTMLJournal journal(Journal, m.get());
        TGardeValeur<THTMLJournal*> gardeJournal(HTMLJournal, &journal);
        TWait attente(m.get(), QString());
        TGardeValeur<TWait*> gardeAttente(Wait, &attente);
        m->resize(1200, 800);
        m->show();
        demarrer(*m);
        const bool avecDocument = std::string_view(nom) != "sans document";
        ASSERT_TRUE(Attendre([&] { return m->Childs().size() == (avecDocument ? 1 : 0); }));
        EXPECT_EQ(Librairie(), Sous(D1, Utilisateur));
        EXPECT_TRUE(Attendre([&] { return Journal.HTML.join(u'\n').contains(reprise); }, 5000))
            << Journal.HTML.join(u'\n').toStdString();
        EXPECT_TRUE(journal.isVisible());
        EXPECT_TRUE(journal.WB->toPlainText().contains(QStringLiteral("Reprise d'une mise à jour non terminée")));
    }
}

}  // namespace
