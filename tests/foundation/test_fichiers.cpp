/*
 * Google Test checks for the file, folder, path, command-line, link, program-launch and help
 * helpers, run against real temporary folders. Message boxes are caught by a TEnregistreurMessages
 * that lives for the test, so tests compare the exact text, kind and buttons; its Reponses list
 * answers questions in order. Launches and opened URLs are caught by TOuvreurEnregistreur, whose
 * Reussite flag turns every hand-over into a failure. The last tests put a null override on the
 * URL service and drive a fake desktop opener. That way the real path is exercised: the search on
 * PATH, the exit status and standard error, and reports deferred until the current work ends.
 */
#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/ouvreurbureau.h"
#include "foundation/quandlibre.h"
#include "support/dossierstemporaires.h"
#include "support/echecsecriture.h"
#include "support/enregistreurmessages.h"
#include "support/fauxouvreur.h"
#include "support/gardevaleur.h"
#include "support/ouvreurenregistreur.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>
#include <utime.h>

namespace {

// Writes a one-byte file so that it exists and is not empty. With executable, the owner's execute
// bit is added. An ASSERT inside this void helper only leaves the helper; the calling test goes
// on.
void Creer(const QString& chemin, bool executable = false)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

}  // namespace

// Each row gives a name, whether NomFichierValide accepts it, and the message it must fill in. The
// message is compared only for rejected names.
TEST(NomFichierValide, TableDesNoms)
{
    // The one text shared by every name refused for a forbidden character.
    const QString invalides = QStringLiteral("Ce nom comporte des caractères non valides ( /,\\,:,*,?,\",<,>,| )");
    struct Cas
    {
        QString Nom;
        bool Valide;
        QString Message;
    };
    const Cas cas[] = {
        {QStringLiteral("a.b.c"), false, QStringLiteral("Ce nom comporte 2 points")},
        {QStringLiteral("a,b.dv5"), true, QString()},
        {QStringLiteral("a,b,c"), false, QStringLiteral("Ce nom comporte 2 virgules")},
        {QString(), false, QStringLiteral("Ce nom est vide")},
        {QStringLiteral("a/b"), false, invalides},
        {QStringLiteral("a\\b"), false, invalides},
        {QStringLiteral("a\"b"), false, invalides},
        {QStringLiteral("a|b.c.d"), false, invalides},  // characters are checked before points
        {QStringLiteral("plan.dv5"), true, QString()},
        {QStringLiteral("été 2021"), true, QString()},
    };
    for (const auto& c : cas) {
        QString message;
        // The name is streamed after the check, so a failing row says which name it was.
        EXPECT_EQ(NomFichierValide(c.Nom, message), c.Valide) << c.Nom.toStdString();
        if (!c.Valide) {
            EXPECT_EQ(message, c.Message) << c.Nom.toStdString();
        }
    }
}

// VerifierNomFichier judges only the last part of the path. "/tmp/a.b.dv5" is refused for
// "a.b.dv5" even though "/tmp" is fine. The refusal raises one OK-only warning, and an accepted
// name raises nothing.
TEST(NomFichierValide, VerifierNomFichierPrevient)
{
    TEnregistreurMessages messages;
    EXPECT_TRUE(VerifierNomFichier(QStringLiteral("/tmp/plan.dv5")));
    EXPECT_FALSE(VerifierNomFichier(QStringLiteral("/tmp/a.b.dv5")));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Texte, QStringLiteral("a.b.dv5: Ce nom de fichier n'est pas valide.\r"
                                                         "L'utilisation de ce nom est déconseillée.\r"
                                                         "( Ce nom comporte 2 points )"));
    EXPECT_EQ(messages.Messages[0].Kind, mtWarning);
    EXPECT_EQ(messages.Messages[0].Buttons, mbOK);
}

TEST(Extensions, Helpers)
{
    // NomSansExtension removes the first ".dv5" found, not just a final one. So "x.dv5y.dv5"
    // becomes "xy.dv5", and a name without it is returned unchanged.
    EXPECT_EQ(NomSansExtension(QStringLiteral("plan.dv5")), QStringLiteral("plan"));
    EXPECT_EQ(NomSansExtension(QStringLiteral("x.dv5y.dv5")), QStringLiteral("xy.dv5"));
    EXPECT_EQ(NomSansExtension(QStringLiteral("plan")), QStringLiteral("plan"));
    // NomFichierSansExtension drops the folder at either separator and then only the last
    // extension. A dot inside a folder name ("/a.b/") is never taken for one.
    EXPECT_EQ(NomFichierSansExtension(QStringLiteral("/a.b/plan.dv5")), QStringLiteral("plan"));
    EXPECT_EQ(NomFichierSansExtension(QStringLiteral("C:\\a\\plan.x.dv5")), QStringLiteral("plan.x"));
    EXPECT_EQ(NomFichierSansExtension(QStringLiteral("/a.b/plan")), QStringLiteral("plan"));
    EXPECT_EQ(ExtraireExtension(QStringLiteral("/a.b/plan")), QString());
    // ExtraireExtension keeps the dot and the case as written.
    EXPECT_EQ(ExtraireExtension(QStringLiteral("plan.DV5")), QStringLiteral(".DV5"));
    EXPECT_EQ(ExtensionAvecPoint(QStringLiteral("dv5")), QStringLiteral(".dv5"));
    EXPECT_EQ(ExtensionAvecPoint(QStringLiteral(".dv5")), QStringLiteral(".dv5"));
    EXPECT_EQ(ExtensionAvecPoint(QString()), QString());
    EXPECT_EQ(ExtensionSansPoint(QStringLiteral(".dv5")), QStringLiteral("dv5"));
    EXPECT_EQ(ExtensionSansPoint(QString()), QString());
    // AjouterExtension leaves a name that already ends with the extension, compared without case.
    // Any other extension is kept, and the new one is appended after it.
    EXPECT_EQ(AjouterExtension(QStringLiteral("plan.DV5"), QStringLiteral(".dv5")), QStringLiteral("plan.DV5"));
    EXPECT_EQ(AjouterExtension(QStringLiteral("plan"), QStringLiteral(".dv5")), QStringLiteral("plan.dv5"));
    EXPECT_EQ(AjouterExtension(QStringLiteral("plan.txt"), QStringLiteral(".dv5")), QStringLiteral("plan.txt.dv5"));
}

TEST(Chemins, SeparateurFinal)
{
    QString c = QStringLiteral("/home/a");
    // A separator is appended only when the path does not already end with one, so a second call
    // changes nothing.
    AjouterAntislashFinal(c);
    EXPECT_EQ(c, QStringLiteral("/home/a/"));
    AjouterAntislashFinal(c);
    EXPECT_EQ(c, QStringLiteral("/home/a/"));
    c = QStringLiteral("C:\\a\\");
    AjouterAntislashFinal(c);
    EXPECT_EQ(c, QStringLiteral("C:\\a\\"));
    c.clear();
    // An empty path stays empty; no lone separator is produced.
    AjouterAntislashFinal(c);
    EXPECT_EQ(c, QString());

    c = QStringLiteral("/home/a//");
    // Only one trailing separator is removed per call. "/home/a//" keeps one, and the root "/" is
    // never emptied.
    SupprimerAntislashFinal(c);
    EXPECT_EQ(c, QStringLiteral("/home/a/"));
    c = QStringLiteral("/");
    SupprimerAntislashFinal(c);
    EXPECT_EQ(c, QStringLiteral("/"));

    // CheminLocal turns backslashes into forward slashes. EstCheminReseau accepts a leading double
    // separator of either kind.
    EXPECT_EQ(CheminLocal(QStringLiteral("images\\logo.png")), QStringLiteral("images/logo.png"));
    EXPECT_TRUE(EstCheminReseau(QStringLiteral("\\\\serveur\\partage")));
    EXPECT_TRUE(EstCheminReseau(QStringLiteral("//serveur/partage")));
    EXPECT_FALSE(EstCheminReseau(QStringLiteral("/home")));
}

TEST(Chemins, Raccourcis)
{
    // Everything between the root or drive and the file name becomes "...". A bare name has
    // nothing to shorten.
    EXPECT_EQ(RaccourcirChemin(QStringLiteral("C:\\a\\b\\file.txt")), QStringLiteral("C:\\...\\file.txt"));
    EXPECT_EQ(RaccourcirChemin(QStringLiteral("/home/a/b/file.txt")), QStringLiteral("/.../file.txt"));
    EXPECT_EQ(RaccourcirChemin(QStringLiteral("file.txt")), QStringLiteral("file.txt"));

    // "/" (1) + 40 letters + "/plan.dv5" (9) = 50 characters. 50 is kept as is, and the
    // 51-character path below is shortened.
    const QString cinquante = QStringLiteral("/") + QString(40, u'a') + QStringLiteral("/plan.dv5");
    ASSERT_EQ(cinquante.size(), 50);
    EXPECT_EQ(RaccourcirNomFichier(cinquante), cinquante);
    const QString cinquanteEtUn = QStringLiteral("/") + QString(41, u'a') + QStringLiteral("/plan.dv5");
    EXPECT_EQ(RaccourcirNomFichier(cinquanteEtUn), QStringLiteral("/.../plan.dv5"));

    // "/home/" (6) + 29 letters + "/lib/" (5) = 40. A folder path of 40 is kept and one of 41 is
    // shortened. The backslash case below keeps the drive and the trailing backslash.
    const QString quarante = QStringLiteral("/home/") + QString(29, u'b') + QStringLiteral("/lib/");
    ASSERT_EQ(quarante.size(), 40);
    EXPECT_EQ(RaccourcirDossier(quarante), quarante);
    EXPECT_EQ(RaccourcirDossier(QStringLiteral("/home/") + QString(30, u'b') + QStringLiteral("/lib/")),
              QStringLiteral("/.../lib/"));
    EXPECT_EQ(RaccourcirDossier(QStringLiteral("C:\\") + QString(40, u'b') + QStringLiteral("\\lib\\")),
              QStringLiteral("C:\\...\\lib\\"));
}

TEST(Chemins, Separations)
{
    // Both outputs start as "?" so the test shows that a failed split clears them rather than
    // leaving them untouched.
    QString debut = QStringLiteral("?"), reste = QStringLiteral("?");
    EXPECT_TRUE(SeparerAuPremierSlash(QStringLiteral("a/b/c"), debut, reste));
    EXPECT_EQ(debut, QStringLiteral("a"));
    EXPECT_EQ(reste, QStringLiteral("b/c"));
    EXPECT_FALSE(SeparerAuPremierAntislash(QStringLiteral("a/b"), debut, reste));
    EXPECT_EQ(debut, QString());
    EXPECT_EQ(reste, QString());
    // With both separators present, the split is made at the first "/" even though a backslash
    // comes earlier. The backslash stays inside debut.
    EXPECT_TRUE(SeparerAuPremierSeparateur(QStringLiteral("x\\y/z"), debut, reste));  // "/" first
    EXPECT_EQ(debut, QStringLiteral("x\\y"));
    EXPECT_TRUE(SeparerAuPremierSeparateur(QStringLiteral("x\\y"), debut, reste));
    EXPECT_EQ(reste, QStringLiteral("y"));
    // With no separator at all, the call answers false.
    EXPECT_FALSE(SeparerAuPremierSeparateur(QStringLiteral("xy"), debut, reste));
}

TEST(FichiersEtDossiers, MessagesIntrouvables)
{
    TEnregistreurMessages messages;
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("plan.dv5"));
    Creer(f);
    // Each check that finds nothing, or finds the wrong kind of entry, raises its own message
    // naming the path. Two failed checks below give exactly two messages, in call order.
    EXPECT_TRUE(FichierExiste(f));
    EXPECT_FALSE(FichierExiste(dir.path()));  // a folder is not a file
    EXPECT_TRUE(DossierExiste(dir.path()));
    EXPECT_FALSE(DossierExiste(f));
    ASSERT_EQ(messages.Messages.size(), 2u);
    EXPECT_EQ(messages.Messages[0].Texte,
              QStringLiteral("\" ") + dir.path() + QStringLiteral(" \"\r\rCe fichier est introuvable."));
    EXPECT_EQ(messages.Messages[1].Texte,
              QStringLiteral("\" ") + f + QStringLiteral(" \"\r\rCe dossier est introuvable."));
}

TEST(FichiersEtDossiers, FichierDejaOuvertDemande)
{
    TEnregistreurMessages messages;
    // The list of open files is compared as paths on this system: case counts, and a doubled
    // separator does not.
    const QStringList ouverts{QStringLiteral("/d/plan.dv5")};
    EXPECT_FALSE(FichierDejaOuvert(ouverts, QStringLiteral("/d/autre.dv5")));
    EXPECT_FALSE(FichierDejaOuvert(ouverts, QStringLiteral("/d/PLAN.dv5")));  // another file on this system
    EXPECT_TRUE(messages.Messages.empty());

    // The two answers are used in order. After "No", the call reports the file as already open
    // (true). After "Yes" to continue, it reports false so the file may be opened again.
    messages.Reponses = {mrNo, mrYes};
    EXPECT_TRUE(FichierDejaOuvert(ouverts, QStringLiteral("/d//plan.dv5")));
    EXPECT_FALSE(FichierDejaOuvert(ouverts, QStringLiteral("/d/plan.dv5")));
    ASSERT_EQ(messages.Messages.size(), 2u);
    EXPECT_EQ(messages.Messages[1].Texte,
              QStringLiteral("\" /d/plan.dv5 \"\r\rCe fichier est déjà ouvert.\r\r"
                             "Il est déconseillé d'ouvrir 2 fois le même fichier.\r"
                             "Certaines modifications peuvent être perdues.\r"
                             "( le dernier fichier sauvé écrasant l'autre... )\r\rPoursuivre  ?"));
    // The second message is a yes/no question whose text names the path that was passed to the
    // call.
    EXPECT_EQ(messages.Messages[1].Buttons, mbYes | mbNo);
}

TEST(FichiersEtDossiers, DossiersInscriptibles)
{
    TEnregistreurMessages messages;
    QTemporaryDir dir;
    EXPECT_TRUE(DossierInscriptible(dir.path()));
    EXPECT_TRUE(DossierExisteEtInscriptible(dir.path()));
    // Writing is tested by creating and then removing a scratch file, so the folder must be left
    // with no file in it.
    EXPECT_TRUE(DossierFichierInscriptible(dir.filePath(QStringLiteral("plan.dv5")), true));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());  // the scratch file is gone
    // A file left by the old check does not make the folder read-only.
    Creer(dir.filePath(QStringLiteral("chk.tmp")));
    EXPECT_TRUE(DossierInscriptible(dir.path()));

    const QString absent = dir.filePath(QStringLiteral("absent"));
    EXPECT_FALSE(DossierExisteEtInscriptible(absent));
    // A missing folder counts as read-only. The second argument only decides whether the user is
    // told, shown by one message for true and none for false.
    EXPECT_TRUE(DossierLectureSeule(absent, true));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Texte, absent
                                              + QStringLiteral(": \r\rFichier ou dossier introuvable.\r"
                                                               "La sauvegarde du fichier ne peut être réalisée."));
    EXPECT_TRUE(DossierLectureSeule(absent, false));
    EXPECT_EQ(messages.Messages.size(), 1u);

    // A read-only folder; root, who writes everywhere, is made to respect it.
    const QString lecture = dir.filePath(QStringLiteral("lecture"));
    ASSERT_TRUE(QDir().mkdir(lecture));
    // The folder keeps read and enter rights for the owner but loses write. Write is given back at
    // the end so QTemporaryDir can delete it.
    QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        TSansPasseDroits commeTousLesAutres;
        // The check must see the folder as read-only. If the guard could not take effect, the test
        // stops here rather than pass or fail for the wrong reason.
        ASSERT_TRUE(commeTousLesAutres.Actif());
        EXPECT_FALSE(DossierInscriptible(lecture));
        EXPECT_TRUE(DossierLectureSeule(lecture, false));
    }
    QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FichiersEtDossiers, UnDossierOuRienNePeutEtreCreeDitPourquoi)
{
    // Only a folder that refuses writing is read-only: a save through a path
    // whose parent is a file, or into a missing folder, says what stands in
    // the way instead.
    TEnregistreurMessages messages;
    // Three paths, each blocked by a different cause, must each report their own reason instead of
    // a generic read-only.
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("fichier"));
    Creer(fichier);
    const QString lecture = dir.filePath(QStringLiteral("lecture"));
    ASSERT_TRUE(QDir().mkdir(lecture));
    // Read-only for the owner so the third case has a real cause, restored at the end for cleanup.
    QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const struct
    {
        QString Document;
        QString Raison;
    } cas[] = {
        {fichier + QStringLiteral("/plan.dv5"), QStringLiteral("Un élément du chemin n'est pas un dossier")},
        {dir.filePath(QStringLiteral("absent/sous/plan.dv5")), QStringLiteral("Fichier ou dossier introuvable")},
        {lecture + QStringLiteral("/plan.dv5"), QStringLiteral("Ce dossier est en lecture seule")},
    };
    {
        // Root, who writes everywhere, is made to respect the read-only folder.
        TSansPasseDroits commeTousLesAutres;
        // As in the previous test, the reasons are only meaningful while write rights are
        // enforced.
        ASSERT_TRUE(commeTousLesAutres.Actif());
        for (const auto& c : cas) {
            SCOPED_TRACE(c.Document.toStdString());
            // The reason is asked for the folder that would hold the document, not for the
            // document itself.
            const QString dossier = ExtraireDossier(c.Document);
            EXPECT_EQ(RaisonDossierNonInscriptible(dossier), c.Raison);
            // Messages are cleared so that each pair of calls is counted alone. With false, the
            // check is silent; with true, it gives one message built from the folder, the reason
            // and a fixed closing line.
            messages.Messages.clear();
            EXPECT_FALSE(DossierFichierInscriptible(c.Document, false));
            EXPECT_TRUE(messages.Messages.empty());
            EXPECT_FALSE(DossierFichierInscriptible(c.Document, true));
            ASSERT_EQ(messages.Messages.size(), 1u);
            EXPECT_EQ(messages.Messages[0].Texte,
                      dossier + QStringLiteral(": \r\r") + c.Raison
                          + QStringLiteral(".\rLa sauvegarde du fichier ne peut être réalisée."));
        }
    }
    // A writable folder has no reason, shown by an empty string.
    EXPECT_EQ(RaisonDossierNonInscriptible(dir.path()), QString());
    QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FichiersEtDossiers, SupprimerDossier)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("cible"));
    // A nested folder holding a file shows that removal is recursive.
    ASSERT_TRUE(QDir().mkpath(cible + QStringLiteral("/sous")));
    Creer(cible + QStringLiteral("/sous/f.txt"));
    int code = -1;
    // A trailing separator on the target is accepted.
    EXPECT_TRUE(SupprimerDossier(cible + u'/', code));
    EXPECT_EQ(code, CodeSuppressionReussie);
    EXPECT_FALSE(QFileInfo::exists(cible));

    code = -1;
    // A target that no longer exists gives false and leaves the code untouched, so it stays at -1.
    EXPECT_FALSE(SupprimerDossier(cible, code));  // no longer there
    EXPECT_EQ(code, -1);

    // A link to a folder goes, what it points to stays.
    const QString garde = dir.filePath(QStringLiteral("garde"));
    ASSERT_TRUE(QDir().mkdir(garde));
    Creer(garde + QStringLiteral("/f.txt"));
    const QString lien = dir.filePath(QStringLiteral("lien"));
    // The link points to a folder with content. Removing the link must not follow it.
    ASSERT_TRUE(QFile::link(garde, lien));
    EXPECT_TRUE(SupprimerDossier(lien, code));
    EXPECT_FALSE(QFileInfo(lien).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(garde + QStringLiteral("/f.txt")));
}

TEST(FichiersEtDossiers, SupprimerDossierRefuseLesDossiersVitaux)
{
    // Home, its parent and spellings of root and home that reduce to them are all refused.
    const QString maison = QDir::homePath();
    QDir parent(maison);
    parent.cdUp();
    for (const QString& d : {QString(), QStringLiteral("/"), maison, maison + u'/', parent.path(),
                             maison + QStringLiteral("/."), QStringLiteral("//")}) {
        int code = -1;
        EXPECT_FALSE(SupprimerDossier(d, code)) << d.toStdString();
        // For the empty path only the false result is checked; its code is left unchecked.
        if (!d.isEmpty()) {
            EXPECT_EQ(code, CodeSuppressionRefusee) << d.toStdString();
        }
    }
    // Home must still be there after all the refused attempts.
    EXPECT_TRUE(QFileInfo(maison).isDir());
}

TEST(FichiersEtDossiers, SousDossiersEtMessageDAcces)
{
    QTemporaryDir dir;
    // Two visible folders, one hidden folder and, below, a plain file. Only the visible folders
    // must be added.
    for (const char* n : {"b", "A", ".cache"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(n)));
    Creer(dir.filePath(QStringLiteral("fichier")));
    QStringList liste{QStringLiteral("deja")};
    // New entries are appended after the existing ones, as full paths without a trailing
    // separator, in the order shown: "A" then "b". The hidden folder and the file are left out.
    AjouterSousDossiers(liste, dir.path() + u'/');
    EXPECT_EQ(liste, QStringList({QStringLiteral("deja"), dir.filePath(QStringLiteral("A")),
                                  dir.filePath(QStringLiteral("b"))}));
    // A missing folder adds nothing and raises nothing the test counts.
    AjouterSousDossiers(liste, dir.filePath(QStringLiteral("absent")));
    EXPECT_EQ(liste.size(), 3);

    // The path is cut into one line per part, each keeping its separator: "/", "home/", "lib/".
    // Fixed lines and the error code follow.
    EXPECT_EQ(LignesErreurAccesDossier(QStringLiteral("/home/lib/"), 5),
              QStringList({"Accès impossible", "au dossier: ", "/", "home/", "lib/",
                           "Vérifier les options:", "Onglet Dossier", "et relancer le logiciel.", "Code d'erreur: 5"}));
    // For a backslash path, the two path lines are picked out. The last part gains a trailing
    // backslash it did not have.
    EXPECT_EQ(LignesErreurAccesDossier(QStringLiteral("C:\\lib"), 3).mid(2, 2), QStringList({"C:\\", "lib\\"}));
}

TEST(LigneCommande, FichierEntreGuillemets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("A B")));
    // A folder with a space and an upper-case extension test matching across both.
    const QString plan = dir.filePath(QStringLiteral("A B/plan.DV5"));
    Creer(plan);
    QString fichier;
    // An argument that is an option does not stop the search. The file is matched by its extension
    // without case and returned as given.
    EXPECT_TRUE(FichierLigneCommande({QStringLiteral("-x"), plan}, fichier, QStringLiteral(".dv5")));
    EXPECT_EQ(fichier, plan);  // as written, case kept
    EXPECT_FALSE(
        FichierLigneCommande({dir.filePath(QStringLiteral("A B/absent.dv5"))}, fichier, QStringLiteral(".dv5")));
    EXPECT_FALSE(FichierLigneCommande({plan + QStringLiteral(".bak")}, fichier, QStringLiteral(".dv5")));
    EXPECT_FALSE(FichierLigneCommande(QStringList(), fichier, QStringLiteral(".dv5")));
}

TEST(LigneCommande, ParametresEtValeurs)
{
    const QStringList p{QStringLiteral("/LANG=2"), QStringLiteral("/mode"), QStringLiteral("rapide")};
    QString valeur;
    // The parameter is matched without case. The value is everything after it, with the remaining
    // arguments joined by spaces: "2 /mode rapide".
    EXPECT_TRUE(ValeurApresParametre(p, QStringLiteral("/lang="), valeur));
    EXPECT_EQ(valeur, QStringLiteral("2 /mode rapide"));
    // An absent parameter gives false and clears the value.
    EXPECT_FALSE(ValeurApresParametre(p, QStringLiteral("/x"), valeur));
    EXPECT_EQ(valeur, QString());
    // The arguments are joined with spaces and searched without case. So "MODE R" is found across
    // "/mode" and "rapide".
    EXPECT_TRUE(LigneCommandeContient(p, QStringLiteral("MODE R")));
    EXPECT_FALSE(LigneCommandeContient(p, QStringLiteral("lent")));
}

TEST(LiensInternet, SeulsLesLiensWebPassentEnUnSeulArgument)
{
    TOuvreurEnregistreur ouvreur;
    TEnregistreurMessages messages;

    EXPECT_TRUE(OuvrirLienInternet(QStringLiteral("www.exemple.fr/page")));
    EXPECT_TRUE(OuvrirLienInternet(QStringLiteral("https://exemple.fr/a b\"c --flag")));
    EXPECT_TRUE(OuvrirLienInternet(QStringLiteral("mailto:contact@exemple.fr")));
    EXPECT_TRUE(OuvrirLienInternet(QStringLiteral("HTTP://Exemple.fr")));
    // Only the four accepted links reach the opener, each as one URL.
    ASSERT_EQ(ouvreur.Urls.size(), 4u);
    EXPECT_EQ(ouvreur.Urls[0].toString(), QStringLiteral("http://www.exemple.fr/page"));
    // Spaces, quotes and "--flag" stay inside the one URL handed over.
    const QUrl& u = ouvreur.Urls[1];
    EXPECT_EQ(u.scheme(), QStringLiteral("https"));
    EXPECT_EQ(u.host(), QStringLiteral("exemple.fr"));
    EXPECT_EQ(u.path(), QStringLiteral("/a b\"c --flag"));
    // The space inside the path is percent-encoded in the URL's encoded form, so it cannot split
    // the link into several arguments.
    EXPECT_FALSE(QString::fromLatin1(u.toEncoded()).contains(u' '));
    EXPECT_EQ(ouvreur.Urls[2].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(messages.Messages.empty());

    // Eight refused inputs: other schemes, a leading option, a bare path, a link with nothing
    // after the scheme, and the empty string. Each raises its own message and starts nothing.
    for (const char* refuse : {"file:///etc/passwd", "javascript:alert(1)", "--flag http://x.fr", "/etc/passwd",
                               "ftp://exemple.fr", "http://", "", "mailto:"}) {
        EXPECT_FALSE(OuvrirLienInternet(QString::fromLatin1(refuse))) << refuse;
    }
    EXPECT_EQ(ouvreur.Urls.size(), 4u);
    EXPECT_TRUE(ouvreur.Demarrages.empty());
    ASSERT_EQ(messages.Messages.size(), 8u);
    // Message 1 belongs to the second refused input, the javascript link. The message quotes the
    // input and names the accepted schemes.
    EXPECT_EQ(messages.Messages[1].Texte, QStringLiteral("\" javascript:alert(1) \"\r\r"
                                                         "Ce lien n'est pas une adresse Internet.\r"
                                                         "( seuls les liens http, https et mailto sont ouverts )"));
}

// The opener that cannot start says why itself: the link's opener answers
// false and adds nothing.
TEST(LiensInternet, SansNavigateurFaux)
{
    // The failing opener is still called once with the link; no message is added on top of it.
    TOuvreurEnregistreur ouvreur;
    ouvreur.Reussite = false;
    TEnregistreurMessages messages;
    EXPECT_FALSE(OuvrirLienInternet(QStringLiteral("https://exemple.fr")));
    EXPECT_EQ(ouvreur.Urls.size(), 1u);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(Programmes, LancementsAvecListeDArguments)
{
    TOuvreurEnregistreur ouvreur;
    TEnregistreurMessages messages;
    QTemporaryDir dir;
    const QString prog = dir.filePath(QStringLiteral("outil"));
    // An executable file stands for the program. The document name starts with "-" and holds a
    // space.
    Creer(prog, true);
    const QString doc = dir.filePath(QStringLiteral("-plan a.dv5"));
    Creer(doc);

    // The argument string is split like a command line: quotes group "deux mots", and ";" is
    // passed as an ordinary argument. Nothing is run by a shell.
    EXPECT_TRUE(ExecuterProgramme(prog, QStringLiteral("-a \"deux mots\" ; rm x")));
    ASSERT_EQ(ouvreur.Demarrages.size(), 1u);
    EXPECT_EQ(ouvreur.Demarrages[0].Programme, prog);
    EXPECT_EQ(ouvreur.Demarrages[0].Arguments, QStringList({"-a", "deux mots", ";", "rm", "x"}));

    QString commande;
    EXPECT_TRUE(OuvrirAvecProgramme(prog, doc, commande));
    // The command line returned for display quotes the document. The arguments actually passed
    // hold the document path alone.
    EXPECT_EQ(commande, prog + QStringLiteral(" \"") + doc + u'"');
    ASSERT_EQ(ouvreur.Demarrages.size(), 2u);
    EXPECT_EQ(ouvreur.Demarrages[1].Arguments, QStringList({doc}));  // absolute: never read as an option

    // Without the program the desktop opens the document; a document is never run.
    EXPECT_TRUE(OuvrirDocument(dir.filePath(QStringLiteral("absent")), doc));
    // A file that is not executable is opened like a document, giving the second URL. An
    // executable one is started instead, giving the third launch.
    EXPECT_TRUE(LancerProgramme(doc));
    ASSERT_EQ(ouvreur.Urls.size(), 2u);
    EXPECT_EQ(ouvreur.Urls[0], QUrl::fromLocalFile(doc));
    EXPECT_TRUE(LancerProgramme(prog));
    EXPECT_EQ(ouvreur.Demarrages.size(), 3u);
    // A missing target gives false with no message.
    EXPECT_FALSE(LancerProgramme(dir.filePath(QStringLiteral("absent"))));
    EXPECT_TRUE(messages.Messages.empty());

    // CreerProcessus passes its list unchanged, so "a b" stays one argument.
    EXPECT_TRUE(CreerProcessus(prog, {QStringLiteral("a b")}));
    EXPECT_EQ(ouvreur.Demarrages.back().Arguments, QStringList({"a b"}));
}

TEST(Programmes, EchecsEtMessages)
{
    TOuvreurEnregistreur ouvreur;
    TEnregistreurMessages messages;
    QTemporaryDir dir;
    const QString prog = dir.filePath(QStringLiteral("outil"));
    Creer(prog, true);
    const QString doc = dir.filePath(QStringLiteral("plan.dv5"));
    Creer(doc);

    // Every launch now fails, so each call below must report its own failure.
    ouvreur.Reussite = false;
    EXPECT_FALSE(ExecuterProgramme(prog, QStringList({"-a", "b"})));
    QString commande;
    EXPECT_FALSE(OuvrirAvecProgramme(prog, doc, commande));
    EXPECT_FALSE(OuvrirAvecProgramme(prog, dir.filePath(QStringLiteral("absent.dv5")), commande));
    ASSERT_EQ(messages.Messages.size(), 3u);
    // The failure message for a program with arguments joins them with spaces after the program.
    EXPECT_EQ(messages.Messages[0].Texte, QStringLiteral("Erreur d'éxécution: \r\r") + prog + QStringLiteral(" -a b"));
    // Opening with a program shows the same command line that OuvrirAvecProgramme returns.
    EXPECT_EQ(messages.Messages[1].Texte,
              QStringLiteral("Erreur d'éxécution : ") + prog + QStringLiteral(" \"") + doc + u'"');
    // A missing document is reported as not found rather than as a failed run.
    EXPECT_TRUE(messages.Messages[2].Texte.endsWith(QStringLiteral("Ce fichier est introuvable.")));
}

TEST(Programmes, IntrouvableDansDossiersNommeLeFichierEtLesDeuxDossiers)
{
    TEnregistreurMessages messages;
    // The first search folder is the folder of the path given, with a trailing separator. The
    // second is passed as is, and the file name is shown alone.
    AfficherIntrouvableDansDossiers(QStringLiteral("/ailleurs/rien"), QStringLiteral("/documents"));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Texte,
              QStringLiteral("Erreur d'éxécution: \r\r/ailleurs/rien: \r\rCe fichier est introuvable.\r\r\r"
                             "Informations supplémentaires sur l'erreur: \rNom du fichier: rien\r"
                             "Dossiers de recherche: \r - /ailleurs/\r - /documents"));
}

TEST(DossiersEmpreintes, SousDossiersDesTroisDossiers)
{
    // TDossiersTemporaires gives a root path ending with a separator, so the names below are
    // simply appended.
    TDossiersTemporaires d;
    const QString r = d.Racine();
    for (const char* sous : {"emp1/b", "emp1/a", "emp1/.cache", "emp3/c"})
        ASSERT_TRUE(QDir().mkpath(r + QString::fromLatin1(sous)));
    OptionDossier.MK_RepEmp1 = r + QStringLiteral("emp1/");
    OptionDossier.MK_RepEmp2 = QString();                   // unused slot
    // A folder option without its trailing separator must still be read.
    OptionDossier.MK_RepEmp3 = r + QStringLiteral("emp3");  // typed without the separator
    QStringList liste{QStringLiteral("deja")};
    AjouterDossiersEmpreintes(liste);
    // Subfolders of each option are appended in option order, sorted within each folder, without
    // hidden folders. The empty option adds nothing.
    EXPECT_EQ(liste, QStringList({"deja", r + "emp1/a", r + "emp1/b", r + "emp3/c"}));
}

TEST(Aide, FichierDansAideSinonAcoteDuProgramme)
{
    TDossiersTemporaires d;
    // With no help folder, the name returned is the one next to the program, whether or not that
    // file exists.
    EXPECT_EQ(NomFichierAide(), d.Programme() + QStringLiteral("Dravolin.chm"));
    ASSERT_TRUE(QDir().mkpath(d.Racine() + QStringLiteral("Prog/Ferolane/Aide")));
    const QString aide = d.Racine() + QStringLiteral("Prog/Ferolane/Aide/Dravolin.chm");
    Creer(aide);
    // Once the copy in the help folder exists, it takes the place of the one next to the program.
    EXPECT_EQ(NomFichierAide(), aide);
}

TEST(Aide, OuvreLeFichierAuSujetEnFrancaisSeulement)
{
    TDossiersTemporaires d;
    TOuvreurEnregistreur ouvreur;
    TEnregistreurMessages messages;

    // Missing help: the usual message, nothing opened.
    EXPECT_FALSE(AfficherAide(1, QString()));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Texte,
              QStringLiteral("\" ") + d.Programme() + QStringLiteral("Dravolin.chm \"\r\rCe fichier est introuvable."));

    const QString aide = d.Programme() + QStringLiteral("Dravolin.chm");
    Creer(aide);
    // A call with 2 answers false and opens nothing; only the two calls with 1 reach the opener.
    EXPECT_FALSE(AfficherAide(2, QStringLiteral("Options")));
    EXPECT_TRUE(AfficherAide(1, QString()));
    // A topic never changes the file opened.
    const QString sujet = QStringLiteral("Fils et bus#2?x=../../etc/passwd");
    // The topic carries "#", "?" and "../". It must end up entirely in the URL fragment, with no
    // query and the same local file.
    EXPECT_TRUE(AfficherAide(1, sujet));
    ASSERT_EQ(ouvreur.Urls.size(), 2u);
    EXPECT_EQ(ouvreur.Urls[0].toLocalFile(), aide);
    // With no topic, the fragment is "Sommaire".
    EXPECT_EQ(ouvreur.Urls[0].fragment(), QStringLiteral("Sommaire"));
    EXPECT_EQ(ouvreur.Urls[1].toLocalFile(), aide);
    EXPECT_FALSE(ouvreur.Urls[1].hasQuery());
    EXPECT_EQ(ouvreur.Urls[1].fragment(QUrl::FullyDecoded), sujet);
    EXPECT_EQ(messages.Messages.size(), 1u);

    ouvreur.Reussite = false;
    // When the opener fails, the call answers false.
    EXPECT_FALSE(AfficherAide(1, QString()));
}

TEST(DateBibliotheque, FichierDeLaBibliothequeSinonDateDuDossier)
{
    TDossiersTemporaires d;
    const QString lib = d.Racine() + QStringLiteral("lib/");
    ASSERT_TRUE(QDir().mkpath(lib + QStringLiteral("sym_datee")));
    ASSERT_TRUE(QDir().mkpath(lib + QStringLiteral("sym_sans_cle")));
    ASSERT_TRUE(QDir().mkpath(lib + QStringLiteral("sym_nue")));
    QFile f(lib + QStringLiteral("sym_datee/sym_datee.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The date value has spaces around it, and the returned date shows they are trimmed.
    f.write("[Version]\r\nDate= 02/03/2024 \r\n");
    f.close();
    QFile g(lib + QStringLiteral("sym_sans_cle/sym_sans_cle.ini"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // A lower-case section with no Date key.
    g.write("[version]\r\nauteur=x\r\n");
    g.close();
    const QDateTime quand(QDate(2019, 3, 5), QTime(14, 7));
    // Sets the folder's modification time, which is the date used when there is no .ini file.
    const utimbuf temps{quand.toSecsSinceEpoch(), quand.toSecsSinceEpoch()};
    ASSERT_EQ(utime(QFile::encodeName(lib + QStringLiteral("sym_nue")).constData(), &temps), 0);

    const struct
    {
        const char* nom;
        const char* format;
        bool depuisDossier;
        QString date;
    } cas[] = {
        {"sym_datee", "", false, "02/03/2024"},    {"sym_datee/", "", false, "02/03/2024"},
        {"sym_sans_cle", "", false, "16/11/2020"}, {"sym_nue", "yyyy-mm-dd hh:nn", true, "2019-03-05 14:07"},
        {"sym_nue", "", true, "05/03/2019"},  // settings not read yet
        {"sym_absente", "dd/mm/yyyy", true, ""},
    };
    for (const auto& c : cas) {
        OptionDossier.FormatDate = QString::fromLatin1(c.format);
        // Starts with the opposite of the expected value so the check proves the call writes it.
        bool depuisDossier = !c.depuisDossier;
        EXPECT_EQ(DateBibliotheque(lib, QString::fromLatin1(c.nom), depuisDossier), c.date) << c.nom;
        EXPECT_EQ(depuisDossier, c.depuisDossier) << c.nom;
    }
}

// Links and documents go to the desktop through xdg-open: when it is missing
// nothing opens, and the user is told which tool to install; when it is there
// but cannot run, the user is told that too.
TEST(Programmes, SansXdgOpenLOutilManquantEstNomme)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // PATH now holds only an empty temporary folder, so no xdg-open can be found.
    TGardeEnvironnement path("PATH", QFile::encodeName(bin.path()));
    // The URL service's override is set to null for this scope, so the calls below take the
    // desktop path rather than a recorder.
    TGardeService bureau(ServiceOuvrirUrl(), nullptr);
    TEnregistreurMessages messages;
    const QString doc = bin.filePath(QStringLiteral("plan.pdf"));
    Creer(doc);
    // A missing tool gives false at once. The warning names the document and the package that
    // provides the tool.
    EXPECT_FALSE(ServiceOuvrirUrl().Appeler(QUrl::fromLocalFile(doc)));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Texte,
              QStringLiteral("\" ") + doc
                  + QStringLiteral(" \"\r\rxdg-open: programme introuvable (paquet xdg-utils)"));
    EXPECT_EQ(messages.Messages[0].Kind, mtWarning);

    // A link: one box, the browser not found and the missing tool.
    messages.Messages.clear();
    // For a link the text is "browser not found" followed by the tool line, as one error message.
    EXPECT_FALSE(OuvrirLienInternet(QStringLiteral("https://exemple.fr/")));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Texte,
              QStringLiteral("Navigateur Internet non trouvé\rxdg-open: programme introuvable (paquet xdg-utils)"));
    EXPECT_EQ(messages.Messages[0].Kind, mtError);

    // A file that is no program (no "#!" line).
    Creer(bin.filePath(QStringLiteral("xdg-open")), true);
    messages.Messages.clear();
    EXPECT_FALSE(ServiceOuvrirUrl().Appeler(QUrl::fromLocalFile(doc)));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Texte, QStringLiteral("\" ") + doc + QStringLiteral(" \"\r\r")
                                              + bin.filePath(QStringLiteral("xdg-open"))
                                              + QStringLiteral(": Ce programme ne peut pas démarrer"));
}

// The desktop's opener is not waited for: the hand-over answers once it runs,
// and only its own failures (exit status 1 to 5) are told, once, when it
// ends: for a web link the browser not found; for a document the file, why,
// and the line of its standard error that says so (xdg-open's own, else the
// last one, as gio writes it). Another status (a program it ran in the
// foreground) or an end by a signal says nothing.
TEST(Programmes, LaFinDeLOuvreurDitSesEchecs)
{
    // The service runs its real path here, and TFauxOuvreur stands in for the opener it starts.
    TGardeService bureau(ServiceOuvrirUrl(), nullptr);
    TFauxOuvreur faux;
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // A document name with " -x" shows that a path beginning with "-" elsewhere is still passed as
    // one argument.
    const QString doc = dossier.filePath(QStringLiteral("plan -x.pdf"));
    Creer(doc);
    const QUrl fichier = QUrl::fromLocalFile(doc);
    QUrl aide = fichier;
    aide.setFragment(QStringLiteral("Sommaire"));
    const QUrl lien(QStringLiteral("https://exemple.fr/page?a=1"));
    // Every document message starts with the quoted path and two line breaks.
    const QString nomme = QStringLiteral("\" ") + doc + QStringLiteral(" \"\r\r");
    const QString navigateur = QStringLiteral("Navigateur Internet non trouvé");
    // Each row gives an exit status (or "signal"), the standard error text, and the message
    // expected. An empty message means nothing is said, and the kind defaults to warning.
    const struct
    {
        QUrl Url;
        QByteArray Statut;
        QByteArray Erreur;
        QString Message;  // empty: nothing said
        TMsgDlgType Kind = mtWarning;
    } cas[] = {
        {lien, "3", "xdg-open: no method available for opening 'https://exemple.fr/page?a=1'\n", navigateur, mtError},
        {lien, "4", {}, navigateur, mtError},
        {lien, "0", "firefox: quelque chose\n", {}},
        {fichier, "1", "xdg-open: unexpected option '-x'\n",
         nomme + QStringLiteral("xdg-open a refusé la commande d'ouverture.\r( xdg-open: unexpected option '-x' )")},
        {fichier, "2", {}, nomme + QStringLiteral("Ce fichier est introuvable.")},
        {fichier, "3", "un navigateur bavard\nxdg-open: no method available\n\tsuite\n",
         nomme
             + QStringLiteral(
                 "Aucun programme du bureau n'ouvre ce type de fichier.\r( xdg-open: no method available )")},
        {fichier, "4", "gio: file:///x: Failed to find default application\n\n",
         nomme
             + QStringLiteral(
                 "Le bureau n'a pas pu ouvrir ce fichier.\r( gio: file:///x: Failed to find default application )")},
        {fichier, "5", {}, nomme + QStringLiteral("Ce fichier ne peut pas être lu (accès refusé).")},
        {QUrl::fromLocalFile(dossier.path()),
         "3",
         {},
         QStringLiteral("\" ") + dossier.path()
             + QStringLiteral(" \"\r\rAucun programme du bureau n'ouvre les dossiers.")},
        {aide, "3", {}, nomme + QStringLiteral("Aucun programme du bureau n'ouvre ce type de fichier.")},
        {fichier, "7", "xdg-open: ?\n", {}},
        {fichier, "signal", {}, {}},
        {fichier, "0", {}, {}},
    };
    // Each row gets its own recorder, so messages from one row never count in another.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Url.toString().toStdString() + " " + c.Statut.toStdString());
        TEnregistreurMessages messages;
        // Sets how the fake opener will end for this row. Appeler answers true because it does not
        // wait for the end.
        faux.Definir(c.Statut, c.Erreur);
        ASSERT_TRUE(ServiceOuvrirUrl().Appeler(c.Url));
        // Waits until the fake has ended so any report has had its chance to arrive.
        EXPECT_TRUE(faux.AttendreFin());
        if (c.Message.isEmpty()) {
            // The streamed text is only built when the check fails, so Messages[0] exists at that
            // point.
            EXPECT_TRUE(messages.Messages.empty()) << messages.Messages[0].Texte.toStdString();
            continue;
        }
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Texte, c.Message);
        EXPECT_EQ(messages.Messages[0].Kind, c.Kind);
    }
    // One argument each: a file by its path, a link or a topic as a URL.
    const QStringList appels = faux.Appels();
    // One call was recorded for each row, so indexes match rows: 0 is the link, 3 the first
    // document row, 9 the help topic.
    ASSERT_EQ(appels.size(), qsizetype(std::size(cas)));
    EXPECT_EQ(appels[0], u"https://exemple.fr/page?a=1");
    EXPECT_EQ(appels[3], doc);
    // The help topic is passed as its encoded URL, fragment included, not as a bare path.
    EXPECT_EQ(appels[9], QString::fromUtf8(aide.toEncoded()));
}

// An opener that fails while the program is inside a piece of work that
// turns the event loop (a read behind the wait window, a network request) is
// told once that work is over, not in the middle of it, where its box would
// run a loop of its own.
TEST(Programmes, LEchecDeLOuvreurAttendLaFinDuTravailEnCours)
{
    TGardeService bureau(ServiceOuvrirUrl(), nullptr);
    // Held in an optional so the work can be ended in the middle of the test with reset.
    std::optional<TTravailEnCours> travail(std::in_place);
    TFauxOuvreur faux;
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString doc = dossier.filePath(QStringLiteral("plan.pdf"));
    Creer(doc);
    TEnregistreurMessages messages;
    // Status 3 for a document is one of the failures that must be reported, as in the previous
    // test.
    faux.Definir("3");
    ASSERT_TRUE(ServiceOuvrirUrl().Appeler(QUrl::fromLocalFile(doc)));
    ASSERT_TRUE(faux.AttendreFin());
    // Some looks again while the work goes on: still nothing said.
    const QDeadlineTimer encore(600);
    // Turns the event loop for 600 ms so a report that was not held back would have time to show.
    while (!encore.hasExpired())
        TournerBoucle(1);
    EXPECT_TRUE(messages.Messages.empty());
    // Ending the work lets the held report through; AttendreQue turns the loop until a message
    // appears.
    travail.reset();
    EXPECT_TRUE(AttendreQue([&messages] { return !messages.Messages.empty(); }));
    // One more turn of the loop so a second report, if any, would show before the count is
    // checked.
    TournerBoucle();
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_TRUE(messages.Messages[0].Texte.startsWith(QStringLiteral("\" ") + doc));
}
