#include "platform/runtime/resources.h"

namespace velmora {
namespace {

bool InFolder(const std::string& path, const std::string& folder) {
  if (folder.empty()) return true;
  std::string prefix = folder.back() == '/' ? folder : folder + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

template <class Map>
auto Lookup(const Map& map, const std::string& key) -> const typename Map::mapped_type* {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

void Resources::AddSprite(SpriteAsset sprite) {
  std::string key = sprite.path;
  sprites_[key] = std::move(sprite);
}
void Resources::AddTexture(std::string path, std::shared_ptr<const TextureAsset> texture) {
  textures_[std::move(path)] = std::move(texture);
}
void Resources::AddClip(ClipAsset clip) {
  std::string key = clip.path;
  clips_[key] = std::move(clip);
}
void Resources::AddTemplate(TemplateAsset tmpl) {
  std::string key = tmpl.path;
  templates_[key] = std::make_shared<const TemplateAsset>(std::move(tmpl));
}

std::optional<SpriteAsset> Resources::Sprite(const std::string& path) const {
  if (const auto* s = Lookup(sprites_, path)) return *s;
  return std::nullopt;
}
std::vector<SpriteAsset> Resources::SpritesIn(const std::string& folder) const {
  std::vector<SpriteAsset> out;
  for (const auto& [path, sprite] : sprites_) {
    if (InFolder(path, folder)) out.push_back(sprite);
  }
  return out;
}
std::shared_ptr<const TextureAsset> Resources::Texture(const std::string& path) const {
  if (const auto* t = Lookup(textures_, path)) return *t;
  return nullptr;
}
std::optional<ClipAsset> Resources::Clip(const std::string& path) const {
  if (const auto* c = Lookup(clips_, path)) return *c;
  return std::nullopt;
}
std::vector<ClipAsset> Resources::ClipsIn(const std::string& folder) const {
  std::vector<ClipAsset> out;
  for (const auto& [path, clip] : clips_) {
    if (InFolder(path, folder)) out.push_back(clip);
  }
  return out;
}
std::shared_ptr<const TemplateAsset> Resources::Template(const std::string& path) const {
  if (const auto* t = Lookup(templates_, path)) return *t;
  return nullptr;
}

void Resources::Clear() {
  sprites_.clear();
  textures_.clear();
  clips_.clear();
  templates_.clear();
}

}  // namespace velmora
