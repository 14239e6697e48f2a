// Documents through the whole program: a generated ladder document and a
// hand-made one holding every kind of object are opened with File > Open,
// changed, saved with the keyboard, closed through the save question,
// opened again from the recent files and saved again: the bytes do not move.

#include "programme.h"

#include "editor/test_ecran_feuille.h"
#include "foundation/dossiers.h"
#include "foundation/option.h"
#include "foundation/verroudocument.h"
#include "generateurschema.h"
#include "support/gardevaleur.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using namespace e2e;

class DocumentsTest : public ProgrammeTest
{
protected:
    /// File > Open through the toolbar button and the file dialog.
    static TChild* Ouvrir(const QString& AChemin)
    {
        const int avant = Fenetre().Childs().size();
        Exterieur().Scripts.push_back([AChemin](QDialog& d) { ChoisirFichier(d, AChemin); });
        if (!Cliquer(QStringLiteral("ComFichierOuvrir")))
            return nullptr;
        EXPECT_TRUE(Exterieur().Scripts.empty()) << "no file dialog";
        EXPECT_EQ(Fenetre().Childs().size(), avant + 1) << Exterieur().Textes().join(u'|').toStdString();
        return Editeur();
    }

    /// Closes the active window with File > Close; the save question gets
    /// AReponse.
    static void Fermer(TModalResult AReponse)
    {
        const size_t avant = Exterieur().Messages.size();
        Exterieur().Reponses.push_back(AReponse);
        ASSERT_TRUE(CliquerMenu(QStringLiteral("M06")));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Exterieur().Messages.size(), avant + 1) << "the save question";
        EXPECT_EQ(Exterieur().Messages.back().Kind, mtConfirmation);
        Exterieur().Reponses.clear();
    }

    /// Opens the document from the first recent file, saves it with the
    /// toolbar button and closes it (no question: it is unchanged); the bytes
    /// saved.
    static QByteArray RouvrirEtSauver(const QString& AChemin)
    {
        if (!CliquerMenu(QStringLiteral("MenuF1")))
            return {};
        TChild* c = Editeur();
        EXPECT_NE(c, nullptr);
        if (!c)
            return {};
        EXPECT_EQ(c->Sch->FileName, AChemin);
        EXPECT_TRUE(Cliquer(QStringLiteral("ComFichierSauver")));
        const QByteArray octets = Octets(AChemin);
        const size_t messages = Exterieur().Messages.size();
        EXPECT_TRUE(CliquerMenu(QStringLiteral("M06")));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Exterieur().Messages.size(), messages) << "closed unchanged, no question";
        EXPECT_TRUE(Fenetre().Childs().isEmpty());
        return octets;
    }

    /// The lines of a document file without its sheets' view sections.
    static QList<QByteArray> SansVues(const QByteArray& AOctets)
    {
        QList<QByteArray> lignes;
        bool vue = false;
        for (const QByteArray& l : AOctets.split('\n')) {
            if (l.contains("#VueFolio"))
                vue = true;
            else if (l.startsWith("\xA4#"))
                vue = false;
            if (!vue)
                lignes << l;
        }
        return lignes;
    }

    /// The whole round of one document; AChanger makes a change by hand.
    void TourComplet(const QString& AChemin, const std::function<void(TChild&)>& AChanger)
    {
        TChild* c = Ouvrir(AChemin);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Sch->FileName, AChemin);
        EXPECT_FALSE(c->Dirty);
        Capturer(QFileInfo(AChemin).completeBaseName());

        AChanger(*c);
        ASSERT_TRUE(c->Dirty);
        Touche(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(c->Dirty) << "Ctrl+S saves";
        const QByteArray apresCtrlS = Octets(AChemin);

        AChanger(*c);
        ASSERT_TRUE(c->Dirty);
        Fermer(mrYes);
        EXPECT_TRUE(Fenetre().Childs().isEmpty());
        const QByteArray premier = Octets(AChemin);
        ASSERT_FALSE(premier.isEmpty());
        EXPECT_NE(premier, apresCtrlS) << "the second change was saved at closing";

        // Again from the recent files of the File menu, and saved: only the
        // views differ (a document opens on fresh views of its sheets).
        const QByteArray second = RouvrirEtSauver(AChemin);
        EXPECT_EQ(SansVues(premier), SansVues(second));
        // From there on the bytes stay.
        const QByteArray troisieme = RouvrirEtSauver(AChemin);
        EXPECT_TRUE(second == troisieme) << "saved again, the bytes changed";
    }
};

/// A sheet added through the Sheet menu, its dialog confirmed as it comes.
void AjouterFeuille(TChild& c)
{
    const int avant = c.Sch->ListFo.Count();
    ASSERT_TRUE(AjouterFeuilleParLeMenu());
    EXPECT_EQ(c.Sch->ListFo.Count(), avant + 1) << Exterieur().Dialogues.join(u' ').toStdString();
}

TEST_F(DocumentsTest, EchellesGenereesTourComplet)
{
    const QString dossier = NouveauDossier(QStringLiteral("echelles"));
    const QString doc = dossier + QStringLiteral("/echelles.dv5");
    {
        auto s = GenererSchemaFeuillesA4(3, 5, 12);
        s->FileName = doc;
        s->EcrireFichier();
    }
    TourComplet(doc, AjouterFeuille);
}

TEST_F(DocumentsTest, ToutesSortesDObjetsTourComplet)
{
    const QString dossier = NouveauDossier(QStringLiteral("sortes"));
    const QString doc = dossier + QStringLiteral("/sortes.dv5");
    {
        auto s = FeuilleEcranEssai(dossier);
        s->FileName = doc;
        s->EcrireFichier();
    }
    TourComplet(doc, AjouterFeuille);
}

TEST_F(DocumentsTest, UnDocumentFermeEstLibreAvantQueSonApercuSoitFait)
{
    // File > Close on a document: its window goes, and so does its lock,
    // before the program draws and writes the closed document's preview,
    // which takes seconds for a large sheet with the event loop stopped
    // (another program that opened the document meanwhile was told it was
    // still open). Seen in the order the system tells: the lock file removed,
    // then the preview written. The document then opens again from the
    // recent files without a question.
    const TGardeValeur apercu(Options.AfficherApercuMDI, true);
    const QString dossier = NouveauDossier(QStringLiteral("fermer"));
    const QString doc = dossier + QStringLiteral("/ferme.dv5");
    {
        auto s = GenererSchemaFeuillesA4(1, 2, 3);
        s->FileName = doc;
        s->EcrireFichier();
    }
    ASSERT_NE(Ouvrir(doc), nullptr);
    const QFileInfo verrou(FichierVerrouDocument(doc));
    ASSERT_TRUE(verrou.exists());
    const QString apercus = QFileInfo(NomFichierApercu(doc)).path();
    ASSERT_TRUE(QDir().mkpath(apercus));
    const int veille = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(veille, 0);
    const auto fermer = qScopeGuard([veille] { ::close(veille); });
    const int dansVerrous = ::inotify_add_watch(veille, QFile::encodeName(verrou.path()).constData(), IN_DELETE);
    const int dansApercus = ::inotify_add_watch(veille, QFile::encodeName(apercus).constData(), IN_CREATE);
    ASSERT_GE(dansVerrous, 0);
    ASSERT_GE(dansApercus, 0);

    ASSERT_TRUE(CliquerMenu(QStringLiteral("M06")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Fenetre().Childs().isEmpty());
    // What happened, in order.
    QStringList suite;
    alignas(inotify_event) char tampon[8192];
    for (ssize_t n; (n = ::read(veille, tampon, sizeof tampon)) > 0;) {
        for (ssize_t i = 0; i < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(tampon + i);
            const QString nom = QFile::decodeName(e->len ? e->name : "");
            if (e->wd == dansVerrous && nom == verrou.fileName())
                suite << QStringLiteral("verrou");
            else if (e->wd == dansApercus && !suite.contains(QStringLiteral("apercu")))
                suite << QStringLiteral("apercu");
            i += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    EXPECT_EQ(suite, (QStringList{QStringLiteral("verrou"), QStringLiteral("apercu")}))
        << "the closed document's lock was let go after its preview was made";

    const size_t messages = Exterieur().Messages.size();
    ASSERT_TRUE(CliquerMenu(QStringLiteral("MenuF1")));
    EXPECT_EQ(Exterieur().Messages.size(), messages) << Exterieur().Textes().join(u'|').toStdString();
    ASSERT_EQ(Fenetre().Childs().size(), 1);
    EXPECT_EQ(Editeur()->Sch->FileName, doc);
}

}  // namespace
