#pragma once
// RecordFieldVisitor: the field visitor of the record texts (the writer and the reader of
// saved records). It carries what the engine's FieldVisitor has no slot for: wide integers,
// doubles, single characters, absent values, and a way to report that a text does not fit
// its record. VisitField (field_visit.h) uses these when the visitor is one of ours and
// falls back to the plain FieldVisitor otherwise.

#include <cstdint>
#include <string>

#include "engine/core/field_visitor.h"

namespace roadsquad {

class RecordFieldVisitor : public rs::FieldVisitor {
 public:
  enum class Presence { Absent, Null, Value };

  virtual void FieldInt64(const char* name, int64_t& value) = 0;
  virtual void FieldUInt64(const char* name, uint64_t& value) = 0;
  virtual void FieldDouble(const char* name, double& value) = 0;
  // One UTF-16 code unit, written as a one-character string.
  virtual void FieldChar(const char* name, char16_t& value) = 0;

  // Writer: an absent value — left out of a record, `null` in a list or at the top.
  virtual void FieldAbsent(const char* name) = 0;
  // Reader: whether the value named `name` is missing, null or there, without reading it;
  // SkipValue passes over it.
  virtual Presence Peek(const char* name) = 0;
  virtual void SkipValue(const char* name) = 0;

  // Reader: the text cannot be read as the record; the whole read fails.
  virtual void Fail(const std::string& reason) = 0;
};

}  // namespace roadsquad
