/*
 * Collects form fields by moving them in, and builds the encoded body on request.
 */
#include "platform/http/http_form.h"

namespace velmora {

HttpForm& HttpForm::Add(std::string key, std::string value) {
  fields_.push_back({std::move(key), std::move(value)});
  return *this;
}

std::string HttpForm::EncodedBody() const { return EncodeForm(fields_); }

}  // namespace velmora
