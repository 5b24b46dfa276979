#ifndef OMI_SINGLETON_H
#define OMI_SINGLETON_H

#include "values/omi_SingletonBase.h"

// Access to the one object of T, constructed on first use (T derives from omi_SingletonBase<T>
// and befriends omi_Singleton<T>, its only maker, with a protected constructor). The pointer
// is stored only when the construction has finished: after one that threw (and freed the
// object) the next call builds afresh.
template <class T>
class omi_Singleton {
public:
  static T& Instance() {
    if (!omi_SingletonBase<T>::instance) {
      T* made = new T;
      omi_SingletonBase<T>::instance = made;
    }
    return *omi_SingletonBase<T>::instance;
  }
};

#endif
