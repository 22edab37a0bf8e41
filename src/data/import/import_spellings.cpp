/*
 * Keeps two tables from a normalised key to a spelling: the listed names, and those added since
 * the last committed() or rolledBack(), which merges or drops them.
 */
#include "data/import/import_spellings.h"

#include "core/search_text.h"

ImportSpellings::ImportSpellings(const QStringList& listed) {
    // When two listed names share a key, the later one's spelling replaces the earlier one's.
    for (const QString& name : listed)
        listed_.insert(keyOf(name), name);
}

QString ImportSpellings::spellingOf(const QString& name) const {
    const QString key = keyOf(name);
    if (const auto found = listed_.constFind(key); found != listed_.cend())
        return *found;
    return uncommitted_.value(key, name.trimmed());
}

bool ImportSpellings::isListed(const QString& name) const {
    const QString key = keyOf(name);
    return listed_.contains(key) || uncommitted_.contains(key);
}

void ImportSpellings::add(const QString& name) {
    uncommitted_.insert(keyOf(name), name.trimmed());
}

void ImportSpellings::committed() {
    listed_.insert(uncommitted_);
    uncommitted_.clear();
}

void ImportSpellings::rolledBack() {
    uncommitted_.clear();
}

QString ImportSpellings::keyOf(const QString& name) {
    return SearchText::norm(name.trimmed());
}
