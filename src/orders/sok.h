#pragma once

#include <QString>

#include <optional>

namespace orders
{

// The searches compare text as stored, without regard to case: both sides upper-cased first. An empty
// part is found in every text.
bool innehaller_versalt(const QString& text, const QString& del);
bool borjar_med_versalt(const QString& text, const QString& borjan);

// A value for the order pick lists: a missing or empty value is a single blank, so that every hit still
// adds one item to each of the parallel lists.
QString eller_blank(const std::optional<QString>& varde);

// An entry of the customer list or the address suggestions: the customer number laid into 6 characters,
// then a name or a work address.
QString post_kundnummer(const QString& post);
QString post_text(const QString& post);
// The customer number of an entry as it is typed: its 6 characters without the trailing blanks.
QString kundnummer_ur_post(const QString& post);

// A stored door code worth showing: neither missing, empty nor a single blank. The save's "?" for an empty
// door code counts.
bool ar_portkod(const std::optional<QString>& portkod);

} // namespace orders
