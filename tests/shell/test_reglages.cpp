// The settings files through the main window's start, the closes of
// documents and its quit: a file read as it was written (UTF-8 without a
// mark as well), a file that cannot be read told once at the start and never
// written over, and root run with a user's home (su without "-") writing
// nothing through the user's links, each refusal told once.

#include "mdiessai.h"

#include "foundation/stringlistfile.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

bool EcrireOctets(const QString& AChemin, const QByteArray& AOctets)
{
    QFile f(AChemin);
    return f.open(QIODevice::WriteOnly) && f.write(AOctets) == AOctets.size();
}

QByteArray Octets(const QString& AChemin)
{
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

/// The inode of a file, 0 when it is missing: a write replaces the file.
ino_t Inode(const QString& AChemin)
{
    struct stat e;
    return ::stat(QFile::encodeName(AChemin).constData(), &e) == 0 ? e.st_ino : 0;
}

QStringList Textes(const TEnregistreurMessages& AMessages)
{
    QStringList t;
    for (const TDemandeMessage& m : AMessages.Messages)
        t << m.Texte;
    return t;
}

class Reglages : public MDITest
{
protected:
    /// The document opened and closed by its window's close button, which
    /// writes its preview.
    void OuvrirFermer(TMDI& m, const QString& ADoc)
    {
        const QPointer<TChild> c = m.OuvrirSchemaAjuste(ADoc);
        ASSERT_FALSE(c.isNull());
        qobject_cast<QMdiSubWindow*>(c->parentWidget())->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(c.isNull());
        // What is told once the program is free.
        for (int tour = 0; tour < 3; ++tour)
            QApplication::processEvents();
    }
};

TEST_F(Reglages, UnFichierEnUtf8SansMarqueSeLitCommeIlAEteEcrit)
{
    // The options file as a Linux editor writes it, in UTF-8 without a mark,
    // names a recent document under folders in Cyrillic and accented
    // letters: it opens from the start page, and the quit writes the file
    // back in UTF-8 without a mark.
    const QString dossier = Chemin(u"Проекты/résumés"_s);
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString doc = dossier + u"/плата.dv5"_s;
    EcrireDocument(doc);
    const QString options = NomFichierIni(2);
    ASSERT_TRUE(EcrireOctets(options, "[Old_Fichier]\nancienF1=" + doc.toUtf8() + "\n[Demarrage]\ndem_ext=0\n"));
    auto m = CreerMDI();
    EXPECT_EQ(Options.ListeDernierFichier[1], doc);
    m->LabelF1Click(1);
    ASSERT_NE(m->ChildActif(), nullptr) << Textes(Messages).join(u'|').toStdString();
    EXPECT_EQ(m->ChildActif()->Sch->FileName, doc);
    m.reset();
    EXPECT_EQ(Textes(Messages), QStringList());
    const QByteArray ecrit = Octets(options);
    EXPECT_TRUE(ecrit.startsWith("[Old_Fichier]\r\n")) << ecrit.left(16).toStdString();
    EXPECT_TRUE(ecrit.contains("\r\nancienF1=" + doc.toUtf8() + "\r\n"));
}

TEST_F(Reglages, UnFichierIllisibleEstDitAuDemarrageEtLaFinNEcritRienDessus)
{
    // The options file and the family file (the folder settings) hold a
    // line longer than the readers take: the start tells it once, in one
    // box naming both and why; the defaults serve (the backup folder
    // too); the closes and the quit write nothing over them and say
    // nothing more.
    // Long enough for the lines of a document.
    DefinirLongueurLigneMax(4096);
    const QString options = NomFichierIni(2);
    const QString famille = NomFichierIni(0);
    const QByteArray trop(5000, 'x');
    ASSERT_TRUE(EcrireOctets(options, "[Demarrage]\r\ndem_ext=0\r\n" + trop + "\r\n"));
    ASSERT_TRUE(EcrireOctets(famille, "[Dossiers]\r\ndv-sauvegarde=/srv/copies/\r\n" + trop + "\r\n"));
    const QString doc = Chemin(u"plan.dv5"_s);
    EcrireDocument(doc);
    InitialiserDossiers(TSoft::DV);

    auto m = CreerMDI();
    ASSERT_EQ(Messages.Messages.size(), 1u) << Textes(Messages).join(u'|').toStdString();
    const QString texte = Messages.Messages[0].Texte;
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
    for (const QString& attendu :
         {options, famille, u"ligne 3"_s, u"Ligne trop longue : 5000 caractères, le programme en lit 4096 au plus."_s,
          u"Les valeurs par défaut servent"_s})
        EXPECT_TRUE(texte.contains(attendu)) << texte.toStdString() << "\nlacks " << attendu.toStdString();
    EXPECT_EQ(OptionDossier.DV_RepBak, OptionDossierDefaut.DV_RepBak);

    OuvrirFermer(*m, doc);
    m.reset();
    EXPECT_EQ(Messages.Messages.size(), 1u) << Textes(Messages).join(u'|').toStdString();
    EXPECT_EQ(Octets(options), "[Demarrage]\r\ndem_ext=0\r\n" + trop + "\r\n");
    EXPECT_EQ(Octets(famille), "[Dossiers]\r\ndv-sauvegarde=/srv/copies/\r\n" + trop + "\r\n");
}

/// Root running the program with a user's home (su without "-"): the
/// settings folder is the user's, and so are the links the user put there.
class ReglagesDeRoot : public Reglages
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "root with another account's home needs root";
        Reglages::SetUp();
    }
    static constexpr uid_t Utilisateur = 64031;
    static bool AuUtilisateur(const QString& AChemin)
    {
        return ::lchown(QFile::encodeName(AChemin).constData(), Utilisateur, Utilisateur) == 0;
    }
    /// A file of root's alone, as the user's link leads to it.
    QString SecretDeRoot(const QString& ANom)
    {
        const QString prive = Chemin(u"root"_s);
        QDir().mkpath(prive);
        ::chmod(QFile::encodeName(prive).constData(), 0700);
        const QString f = prive + u'/' + ANom;
        EXPECT_TRUE(EcrireOctets(f, "de root seul\n"));
        ::chmod(QFile::encodeName(f).constData(), 0600);
        return f;
    }
};

TEST_F(ReglagesDeRoot, LesLiensDeLUtilisateurSurSesFichiersNeSontPasSuivis)
{
    // The user's links in the place of the bar layout and of a document's
    // preview lead to files of root's alone. Two closes of the document and
    // the quit: neither file is written; each refusal is told once, naming
    // its link.
    const QString reglages = DossierFichiersIni(2);
    ASSERT_TRUE(AuUtilisateur(reglages));
    ASSERT_TRUE(EcrireOctets(NomFichierIni(2), "[Demarrage]\r\ndem_ext=0\r\n"));
    ASSERT_TRUE(AuUtilisateur(NomFichierIni(2)));
    const QString doc = Chemin(u"plan.dv5"_s);
    EcrireDocument(doc);
    const QString barres = NomFichierIni(3);
    const QString apercu = NomFichierApercu(doc);
    struct
    {
        QString Lien;
        QString Secret;
    } const liens[] = {{barres, SecretDeRoot(u"barres"_s)}, {apercu, SecretDeRoot(u"apercu"_s)}};
    for (const auto& l : liens) {
        ASSERT_TRUE(QFile::link(l.Secret, l.Lien));
        ASSERT_TRUE(AuUtilisateur(l.Lien));
    }

    auto m = CreerMDI();
    OuvrirFermer(*m, doc);
    OuvrirFermer(*m, doc);
    m.reset();
    for (const auto& l : liens) {
        SCOPED_TRACE(l.Lien.toStdString());
        EXPECT_EQ(Octets(l.Secret), "de root seul\n");
        EXPECT_TRUE(QFileInfo(l.Lien).isSymLink());
        const QStringList dits = Textes(Messages).filter(l.Lien);
        ASSERT_EQ(dits.size(), 1) << Textes(Messages).join(u'|').toStdString();
        EXPECT_TRUE(dits[0].contains(u"appartient à un autre compte"_s)) << dits[0].toStdString();
    }
    EXPECT_EQ(Messages.Messages.size(), 2u) << Textes(Messages).join(u'|').toStdString();
}

TEST_F(ReglagesDeRoot, LeLienDeLUtilisateurSurSonDossierDeConfigurationNEstPasSuivi)
{
    // The user's ~/.config is a link of the user's (as dotfile managers
    // make): no settings file, no preview is written through it, by the
    // start, two closes or the quit, and one box says so.
    const QString maison = Chemin(u"maison"_s);
    const QString vrai = maison + u"/dotfiles/config"_s;
    ASSERT_TRUE(QDir().mkpath(vrai + u"/Ferolane"_s));
    const QString config = maison + u"/.config"_s;
    ASSERT_TRUE(QFile::link(vrai, config));
    for (const QString& f : {maison, maison + u"/dotfiles"_s, vrai, vrai + u"/Ferolane"_s, config})
        ASSERT_TRUE(AuUtilisateur(f));
    const QString racine = Dossiers.Racine();
    TGardeService<QString(int)> resolveur(ServiceResolveurDossierSpecial(), [racine, config](int csidl) {
        if (csidl == dsDonneesItinerantes)
            return config;
        const QString d = racine + QStringLiteral("special%1").arg(csidl);
        QDir().mkpath(d);
        return d;
    });
    ASSERT_EQ(DossierFichiersIni(2), config + u"/Ferolane/"_s);
    const QString options = vrai + u"/Ferolane/Dravolin_option.ini"_s;
    ASSERT_TRUE(EcrireOctets(options, "[Demarrage]\r\ndem_ext=0\r\n"));
    ASSERT_TRUE(AuUtilisateur(options));
    const ino_t inode = Inode(options);
    // An old preview there: the quit's clean-up of the previews removes none
    // through the user's link either.
    const QString ancien = vrai + u"/Ferolane/DVAp_ancien.jpg"_s;
    ASSERT_TRUE(EcrireOctets(ancien, "jpg"));
    ASSERT_TRUE(AuUtilisateur(ancien));
    const QString doc = Chemin(u"plan.dv5"_s);
    EcrireDocument(doc);

    auto m = CreerMDI();
    OuvrirFermer(*m, doc);
    OuvrirFermer(*m, doc);
    m.reset();
    EXPECT_EQ(Inode(options), inode) << "written anew";
    EXPECT_EQ(QDir(vrai + u"/Ferolane"_s).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{u"DVAp_ancien.jpg"_s, u"Dravolin_option.ini"_s}));
    ASSERT_EQ(Messages.Messages.size(), 1u) << Textes(Messages).join(u'|').toStdString();
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QFileInfo(maison).canonicalFilePath()
                                                    + u"/.config appartient à un autre compte"_s))
        << Messages.Messages[0].Texte.toStdString();
}

}  // namespace
