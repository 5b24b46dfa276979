/*
 * Keeps mode factories under their keys; registering a key again replaces its factory, and a null
 * factory is ignored.
 */
#include "modes/mmgG_ModeFactory.h"

template class omi_SingletonBase<mmgG_ModeFactory>;
template class omi_Singleton<mmgG_ModeFactory>;

void mmgG_ModeFactory::RegisterFactory(const cow_String& key, modC_ModeFactory* factory) {
  if (factory) factories[key] = factory;
}

modC_ModeFactory* mmgG_ModeFactory::Find(const cow_String& key) const {
  auto it = factories.find(key);
  return it == factories.end() ? nullptr : it->second;
}

void mmgG_ModeFactory::Unregister(const modC_ModeFactory* factory) {
  // Walks the whole map, because one factory may be registered under several keys.
  for (auto it = factories.begin(); it != factories.end();)
    it = it->second == factory ? factories.erase(it) : std::next(it);
}
