#pragma once

// The entries of a zip archive the program wrote (an e-mailed document, an
// exported workbook), read with the library the program writes them with, so
// that a test opens every archive it checks on any machine that builds the
// program.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>
#include <zip.h>

struct TEntreeZip
{
    QString Nom;
    QByteArray Contenu;
    int Methode = 0;
};

/// The archive's entries, in order. False, with the reason, when the archive
/// cannot be opened or an entry cannot be read whole.
inline bool LireArchiveZip(const QString& AFichier, std::vector<TEntreeZip>& AEntrees, QString& ARaison)
{
    AEntrees.clear();
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(AFichier).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        ARaison = AFichier + QStringLiteral(": ") + QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    bool entier = true;
    for (zip_int64_t i = 0; entier && i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_file_t* f = nullptr;
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(f = zip_fopen_index(z, zip_uint64_t(i), 0))) {
            ARaison = AFichier + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z));
            entier = false;
            break;
        }
        QByteArray contenu(qsizetype(st.size), '\0');
        if (zip_fread(f, contenu.data(), st.size) != zip_int64_t(st.size)) {
            ARaison = AFichier + QStringLiteral(": ") + QString::fromUtf8(zip_file_strerror(f));
            entier = false;
        }
        zip_fclose(f);
        AEntrees.push_back({QString::fromUtf8(st.name), contenu, st.comp_method});
    }
    zip_close(z);
    return entier;
}
