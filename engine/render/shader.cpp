/*
 * Stores the shader's name and source text without compiling them, and takes a new serial.
 */
#include "engine/render/shader.h"

namespace rs {

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      serial_(NextAssetSerial()) {}

}  // namespace rs
