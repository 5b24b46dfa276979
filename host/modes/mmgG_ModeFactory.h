/*
 * Declares the one registry that maps keys to mode factories.
 */
#ifndef MMGG_MODEFACTORY_H
#define MMGG_MODEFACTORY_H

#include "values/cow_String.h"
#include "values/hostC_Api.h"
#include "values/omi_Singleton.h"

#include <map>

class modC_ModeFactory;
class mmgG_ModeFactory;

// The instantiations are in mmgG_ModeFactory.cpp; other units that include this header link to
// them.
extern template class HOSTC_API omi_SingletonBase<mmgG_ModeFactory>;
extern template class HOSTC_API omi_Singleton<mmgG_ModeFactory>;

// The registry of mode factories, by key.
class HOSTC_API mmgG_ModeFactory : public omi_SingletonBase<mmgG_ModeFactory> {
  // Lets omi_Singleton reach the protected constructor.
  friend class omi_Singleton<mmgG_ModeFactory>;
public:
  void RegisterFactory(const cow_String& key, modC_ModeFactory* factory);
  modC_ModeFactory* Find(const cow_String& key) const;
  void Unregister(const modC_ModeFactory* factory);
  int Count() const { return static_cast<int>(factories.size()); }
protected:
  mmgG_ModeFactory() = default;
private:
  // The pointers are not owned: erasing an entry leaves its factory alive, and a factory that dies
  // must be unregistered first.
  std::map<cow_String, modC_ModeFactory*> factories;
};

#endif
