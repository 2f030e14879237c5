#pragma once
// Resources by path: sprites (with their pixel size), textures, templates and audio clips,
// registered in an asset index by the app and the scene builders. A missing resource gives
// an empty result, never a failure. "All of a folder" means every path directly under it
// or deeper ("Cards/" holds "Cards/2H").

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class SceneObject;

struct SpriteAsset {
  std::string path;
  std::string atlas;
  std::string name;
  int width = 0;
  int height = 0;
};

struct TextureAsset {
  std::string name;
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;
};

struct ClipAsset {
  std::string path;
  std::string name;
  double length = 0;  // seconds
};

// A template is a builder: it fills a fresh root object (named after the template) with
// components and children. A copy of an inactive template starts inactive.
struct TemplateAsset {
  std::string path;
  std::string name;
  bool active = true;
  std::function<void(SceneObject& root)> build;
};

class Resources {
 public:
  void AddSprite(SpriteAsset sprite);
  void AddTexture(std::string path, std::shared_ptr<const TextureAsset> texture);
  void AddClip(ClipAsset clip);
  void AddTemplate(TemplateAsset tmpl);

  std::optional<SpriteAsset> Sprite(const std::string& path) const;
  std::vector<SpriteAsset> SpritesIn(const std::string& folder) const;
  std::shared_ptr<const TextureAsset> Texture(const std::string& path) const;
  std::optional<ClipAsset> Clip(const std::string& path) const;
  std::vector<ClipAsset> ClipsIn(const std::string& folder) const;
  std::shared_ptr<const TemplateAsset> Template(const std::string& path) const;

  void Clear();

 private:
  std::map<std::string, SpriteAsset> sprites_;
  std::map<std::string, std::shared_ptr<const TextureAsset>> textures_;
  std::map<std::string, ClipAsset> clips_;
  std::map<std::string, std::shared_ptr<const TemplateAsset>> templates_;
};

}  // namespace velmora
