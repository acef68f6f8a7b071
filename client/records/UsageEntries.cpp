/*
 * Writes the links from one application version to the applications it imports and to the lists it
 * uses, one directory entry a link. Both classes work alike: Update deletes the old entries of the
 * version and then adds the new set. Delete finds the entries by a search, collects their ids and
 * rebuilds the DNs, so Add and Delete must build names through the same MakeDN. CheckImportedApps
 * changes nothing; it counts how many of the wanted applications are visible and importable.
 */
#include "UsageEntries.h"

#include "Log.h"

#include <cstdio>

#include <cstdlib>
#include <set>

// All five numbers form one name, so a version can import the same application id from two
// customers without a clash. With five eleven-character numbers the text reaches 113 characters,
// within the 160.
CString JXAppImpInterface::MakeDN(int32_t appID, int32_t customerID, int32_t version, int32_t importedAppID,
                                  int32_t importedCustomerID) {
  char text[160];
  snprintf(text, sizeof text, "%s=%d+%s=%d+%s=%d+%s=%d+%s=%d,", "appimpid", appID, "customerid", customerID,
           "appvernum", version, "impedappid", importedAppID, "impedcustid", importedCustomerID);
  return CString(text) + CLDAP::Instance().SuffixText();
}

// List 5 used by version 3 of application 12, customer 1, gives
// rplid=5+apprplid=12+customerid=1+appvernum=3.
CString JXAppRPLInterface::MakeDN(int32_t listID, int32_t appID, int32_t customerID, int32_t version) {
  char text[128];
  snprintf(text, sizeof text, "%s=%d+%s=%d+%s=%d+%s=%d,", "rplid", listID, "apprplid", appID, "customerid", customerID,
           "appvernum", version);
  return CString(text) + CLDAP::Instance().SuffixText();
}

JXResultCode JXAppImpInterface::Update(int32_t customerID, int32_t appID, int32_t version,
                                       const std::vector<JXImportedApp>& imports) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppImpInterface::Update, CustID=%d, AppID=%d, Version=%d\n", customerID, appID,
             version);
  if (imports.empty())
    return Delete(customerID, appID, version);
  // The old entries go first: a link that was dropped has to disappear, and one that stays would
  // otherwise meet an entry with the same DN. If the delete fails, nothing is added.
  JXResultCode rc = Delete(customerID, appID, version);
  if (rc == JX_RC_OK)
    rc = Add(customerID, appID, version, imports);
  LogMessage(JX_LOG_OPERATIONS, "JXAppImpInterface::Update, rc = %d\n", rc);
  return rc;
}

// Touches the links of one version only. A version without links finds nothing to delete and gives
// JX_RC_OK.
JXResultCode JXAppImpInterface::Delete(int32_t customerID, int32_t appID, int32_t version) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppImpInterface::Delete, CustID=%d, AppID=%d, Version=%d\n", customerID, appID,
             version);
  CLDAP& ldap = CLDAP::Instance();
  CAttrList attributes;
  attributes.Add(2, "impedappid", "impedcustid");
  CLDAPFilter filter("APPIMP");
  filter.AddTerm("customerid", customerID);
  filter.AddTerm("appimpid", appID);
  filter.AddTerm("appvernum", version);
  JXResultCode rc = JX_RC_OK;
  if (FAILED(ldap.Search(filter, attributes, 1))) {
    ldap.LogLastError("JXAppImpInterface::Delete (Search)");
    rc = JX_RC_FAILURE;
  } else {
    // The names are read first: deleting while reading would disturb the read.
    // An imported application of another customer is named by that customer.
    std::vector<std::pair<int32_t, int32_t>> imported;
    for (;;) {
      char* entry = nullptr;
      // Nothing has been deleted yet, so returning here leaves the links as they were.
      if (FAILED(ldap.GetNext(&entry))) {
        ldap.LogLastError("JXAppImpInterface::Delete (getNext)");
        return JX_RC_FAILURE;
      }
      if (!entry)
        break;
      CString text(entry);
      free(entry);
      int32_t id = 0, customer = 1;
      // Without an application id no DN can be built, so such an entry is passed over.
      if (!NextIntValue(text, &id, JX_SEP_VALUE))
        continue;
      // An entry that gives only application 42 becomes the pair 42 and customer 1. The default is
      // set again in case the failed read changed it.
      if (!NextIntValue(text, &customer, JX_SEP_VALUE))
        customer = 1;
      imported.push_back({id, customer});
    }
    for (const auto& import : imported) {
      CString dn = MakeDN(appID, customerID, version, import.first, import.second);
      // The first failure ends the loop; entries removed before it stay removed.
      if (FAILED(ldap.Delete(dn, 1))) {
        ldap.LogLastError("JXAppImpInterface::Delete (deleteDN)");
        rc = JX_RC_FAILURE;
        break;
      }
      LogMessage(JX_LOG_DETAILS, "JXAppImpInterface::Delete, DeleteDN:%s\n", dn.c_str());
    }
  }
  LogMessage(JX_LOG_OPERATIONS, "JXAppImpInterface::Delete, rc=%d\n", rc);
  return rc;
}

JXResultCode JXAppImpInterface::Add(int32_t customerID, int32_t appID, int32_t version,
                                    const std::vector<JXImportedApp>& imports) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppImpInterface::Add, AppID=%d,CustomerId=%d,AppVerNum=%d\n", appID, customerID,
             version);
  CLDAP& ldap = CLDAP::Instance();
  JXResultCode rc = JX_RC_OK;
  // Adding stops at the first failure, and the entries made before it remain.
  for (const JXImportedApp& import : imports) {
    CAttrValList values;
    values.Add("appimpid", appID, false);
    values.Add("customerid", customerID, false);
    values.Add("appvernum", version, false);
    values.Add("impedappid", import.appID, false);
    values.Add("impedcustid", import.customerNumber, true);
    CString dn = MakeDN(appID, customerID, version, import.appID, import.customerNumber);
    BSTR result = nullptr;
    HRESULT hr = ldap.Add(dn, values, &result, 1);
    SysFreeString(result);
    if (FAILED(hr)) {
      ldap.LogLastError("JXAppImpInterface::Add");
      rc = JX_RC_FAILURE;
      break;
    }
    LogMessage(JX_LOG_DETAILS, "JXAppImpInterface::Add, \n\tDN:%s\n", dn.c_str());
  }
  LogMessage(JX_LOG_OPERATIONS, "JXAppImpInterface::Add, rc=%d\n", rc);
  return rc;
}

JXResultCode JXAppImpInterface::CheckImportedApps(const std::vector<JXImportedApp>& imports) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppImpInterface::CheckImportedApps, \n");
  // Without this return the filter below would hold an empty OR group.
  if (imports.empty()) {
    LogMessage(JX_LOG_OPERATIONS, "JXAppImpInterface::CheckImportedApps, rc=%d\n", 0);
    return JX_RC_OK;
  }
  CLDAPFilter filter("APPPROFILE");
  // The four conditions of one import must hold for the same entry, so they form an AND group, and
  // the groups are joined by OR. Application 10 of customer 1 and application 20 of customer 2
  // thus do not match application 10 of customer 2.
  CLDAPFilter any = CLDAPFilter::Group(CLDAPFilter::OrGroup);
  for (const JXImportedApp& import : imports) {
    CLDAPFilter each = CLDAPFilter::Group(CLDAPFilter::AndGroup);
    each.AddTerm("appprofid", import.appID);
    each.AddTerm("importable", 1);
    each.AddTerm("customerid", import.customerNumber);
    each.AddTerm("visible", 1);
    any.AddGroup(each);
  }
  filter.AddGroup(any);
  CAttrList attributes;
  attributes.Add(1, "appprofid");
  LogMessage(JX_LOG_OPERATIONS, "JXAppImpInterface::CheckImportedApps:  LDAP filter is:\n %s \n",
             filter.Text().c_str());
  CLDAP& ldap = CLDAP::Instance();
  // Pages continue after the highest id found; ids are counted once.
  std::set<int32_t> found;
  CLDAPFilter page = filter;
  for (;;) {
    HRESULT hr = ldap.Search(page, attributes, 1, "appprofid");
    bool more = false;
    // A search that hits the size limit counts as failed, yet the entries it found are still read
    // and another page follows. Another failure ends the paging, and the ids found so far are what
    // is counted.
    if (FAILED(hr)) {
      ldap.LogLastError("JXAppImpInterface::CheckImpApps (Search)");
      JXLDAPError error;
      more = ldap.FindErrorByCode(JX_ERR_SIZE_LIMIT, &error) != 0;
      if (!more)
        break;
    }
    size_t before = found.size();
    int32_t highest = 0;
    for (;;) {
      char* entry = nullptr;
      if (FAILED(ldap.GetNext(&entry))) {
        ldap.LogLastError("JXAppImpInterface::CheckImpApps (getNext)");
        more = false;
        break;
      }
      if (!entry)
        break;
      CString text(entry);
      free(entry);
      int32_t id = 0;
      if (NextIntValue(text, &id, JX_SEP_VALUE)) {
        found.insert(id);
        if (id > highest)
          highest = id;
      }
    }
    // A page that brings no new id ends the loop even after a size limit; otherwise the same page
    // could be asked for without end.
    if (!more || found.size() == before)
      break;
    // Starting again from the plain filter gives the page one lower bound, not a growing row of
    // them. If the first page brings 10, 20 and 30, the next asks for ids above 30.
    page = filter;
    page.AddTerm("appprofid", highest, CLDAPFilter::GreaterThan);
  }
  // With 10, 20 and 30 wanted and 20 not importable, two ids stand against three and the result is
  // JX_RC_IMPORTS_MISSING. A read that broke off can end the same way, as it may leave fewer ids.
  int needed = static_cast<int>(imports.size());
  JXResultCode rc = static_cast<int>(found.size()) == needed ? JX_RC_OK : JX_RC_IMPORTS_MISSING;
  LogMessage(JX_LOG_OPERATIONS,
             "JXAppImpInterface::CheckImportedApps, rc=%d, number of applications found: %d, needed: %d \n", rc,
             static_cast<int>(found.size()), needed);
  return rc;
}

JXResultCode JXAppRPLInterface::Update(int32_t customerID, int32_t appID, int32_t version,
                                       const std::vector<JXUsedResPerm>& lists) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppRPLInterface::Update, AppID=%d, CustID=%d, Version=%d\n", appID, customerID,
             version);
  // An empty set is a valid request: it removes the links of the version and adds none.
  if (lists.empty())
    return Delete(customerID, appID, version);
  JXResultCode rc = Delete(customerID, appID, version);
  if (rc == JX_RC_OK)
    rc = Add(customerID, appID, version, lists);
  LogMessage(JX_LOG_OPERATIONS, "JXAppRPLInterface::Update, rc=%d\n", rc);
  return rc;
}

JXResultCode JXAppRPLInterface::Delete(int32_t customerID, int32_t appID, int32_t version) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppRPLInterface::Delete, CustID=%d, AppID=%d, Version=%d\n", customerID, appID,
             version);
  CLDAP& ldap = CLDAP::Instance();
  CAttrList attributes;
  attributes.Add(1, "rplid");
  CLDAPFilter filter("APPRPL");
  filter.AddTerm("apprplid", appID);
  filter.AddTerm("customerid", customerID);
  filter.AddTerm("appvernum", version);
  JXResultCode rc = JX_RC_OK;
  if (FAILED(ldap.Search(filter, attributes, 1))) {
    ldap.LogLastError("JXAppRPLInterface::Delete (search)");
    rc = JX_RC_FAILURE;
  } else {
    std::vector<int32_t> lists;
    for (;;) {
      char* entry = nullptr;
      if (FAILED(ldap.GetNext(&entry))) {
        // The failure is carried to the delete loop, which then removes nothing, even if some ids
        // were already collected.
        rc = JX_RC_FAILURE;
        break;
      }
      if (!entry)
        break;
      CString text(entry);
      free(entry);
      int32_t id = 0;
      if (NextIntValue(text, &id, JX_SEP_VALUE))
        lists.push_back(id);
    }
    for (int32_t id : lists) {
      // Stops before the first delete when the read above was incomplete.
      if (rc != JX_RC_OK)
        break;
      CString dn = MakeDN(id, appID, customerID, version);
      if (FAILED(ldap.Delete(dn, 1))) {
        ldap.LogLastError("JXAppRPLInterface::Delete (deleteDN)");
        rc = JX_RC_FAILURE;
        break;
      }
      LogMessage(JX_LOG_DETAILS, "JXAppRPLInterface::Delete, DN:%s\n", dn.c_str());
    }
  }
  LogMessage(JX_LOG_OPERATIONS, "JXAppRPLInterface::Delete, rc=%d\n", rc);
  return rc;
}

JXResultCode JXAppRPLInterface::Add(int32_t customerID, int32_t appID, int32_t version,
                                    const std::vector<JXUsedResPerm>& lists) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppRPLInterface::Add, AppID=%d,CustomerId=%d,AppVerNum=%d\n", appID, customerID,
             version);
  CLDAP& ldap = CLDAP::Instance();
  JXResultCode rc = JX_RC_OK;
  for (const JXUsedResPerm& list : lists) {
    CAttrValList values;
    // The four ids are in the DN, so the count is the one value sent.
    values.Add("count", list.count, true);
    CString dn = MakeDN(list.listID, appID, customerID, version);
    BSTR result = nullptr;
    HRESULT hr = ldap.Add(dn, values, &result, 1);
    SysFreeString(result);
    if (FAILED(hr)) {
      ldap.LogLastError("JXAppRPLInterface::Add");
      rc = JX_RC_FAILURE;
      break;
    }
    LogMessage(JX_LOG_DETAILS, "JXAppRPLInterface::Add, \n\tDN:%s\n", dn.c_str());
  }
  LogMessage(JX_LOG_OPERATIONS, "JXAppRPLInterface::Add, rc=%d\n", rc);
  return rc;
}
